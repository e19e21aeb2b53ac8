/*
 * Registers the ad, notification, tracking and hub components with the engine's component registry
 * in one call. It has to run before content that uses these types is loaded, and a new service
 * component needs its own line here.
 */
#include "game/services/ServiceComponents.h"

#include "engine/core/ComponentType.h"
#include "game/services/AdPanel.h"
#include "game/services/AdmobManager.h"
#include "game/services/AppTrackingListenner.h"
#include "game/services/LocalNotificationManager.h"
#include "game/services/MasterAdsController.h"
#include "game/services/MasterControl.h"

namespace game {

void RegisterServiceComponents() {
    engine::ComponentRegistry::Register<AppTrackingListenner>();
    engine::ComponentRegistry::Register<LocalNotificationManager>();
    engine::ComponentRegistry::Register<MasterControl>();
    engine::ComponentRegistry::Register<MasterAdsController>();
    engine::ComponentRegistry::Register<AdmobManager>();
    engine::ComponentRegistry::Register<AdPanel>();
}

} // namespace game

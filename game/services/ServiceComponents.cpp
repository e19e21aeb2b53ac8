/*
 * Binds each component class to the string that content uses to name it. The strings are
 * independent of the C++ names, so a class can be renamed freely, but changing its string cuts off
 * content that still uses the old one.
 */
#include "game/services/ServiceComponents.h"

#include "engine/core/ComponentType.h"
#include "game/services/AdProgressPanel.h"
#include "game/services/AdmobManager.h"
#include "game/services/AppTrackingListenner.h"
#include "game/services/LocalNotificationManager.h"
#include "game/services/MasterAdsController.h"
#include "game/services/MasterControl.h"
#include "game/services/AdPanel.h"
#include "game/services/UINoInternetPanel.h"

namespace game {

void RegisterServiceComponents() {
    // The spelling here has to match the content exactly, doubled letters included.
    engine::ComponentRegistry::Register<AppTrackingListenner>("AppTrackingListenner");
    engine::ComponentRegistry::Register<LocalNotificationManager>("LocalNotificationManager");
    engine::ComponentRegistry::Register<MasterControl>("MasterControl");
    engine::ComponentRegistry::Register<MasterAdsController>("MasterAdsController");
    engine::ComponentRegistry::Register<AdmobManager>("AdmobManager");
    engine::ComponentRegistry::Register<AdProgressPanel>("AdProgressPanel");
    engine::ComponentRegistry::Register<UINoInternetPanel>("UINoInternetPanel");
    engine::ComponentRegistry::Register<AdPanel>("AdPanel");
}

} // namespace game

#include "game/services/ServiceComponents.h"

#include "engine/core/ComponentType.h"
#include "game/services/AppTrackingListenner.h"
#include "game/services/LocalNotificationManager.h"

namespace game {

void RegisterServiceComponents() {
    engine::ComponentRegistry::Register<AppTrackingListenner>("AppTrackingListenner");
    engine::ComponentRegistry::Register<LocalNotificationManager>("LocalNotificationManager");
}

} // namespace game

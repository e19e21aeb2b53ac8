/*
 * Uses a saved flag to tell the first play of level 1 from later ones, and raises one
 * TutorialShown event for that first play. On other levels Start leaves both the object and the
 * flag alone.
 */
#include "game/player/HanTutLevel1.h"

#include "engine/core/EventChannel.h"
#include "engine/core/GameObject.h"
#include "engine/device/AppInfo.h"
#include "engine/device/Device.h"
#include "game/base/GameEvents.h"
#include "game/base/LevelInPlay.h"
#include "game/base/PrefInfo.h"

#include <algorithm>

namespace game {

void HanTutLevel1::Describe(engine::ComponentTypeBuilder<HanTutLevel1>&) {}

// Works on its own copy of the version: "1.2.3" gives "Tut_Level1_Version_1_2_3".
std::string HanTutLevel1::EventName(std::string version) {
    std::replace(version.begin(), version.end(), '.', '_');
    return "Tut_Level1_Version_" + version;
}

void HanTutLevel1::Start() {
    if (LevelInPlay::level != 1) return;
    if (PrefInfo::kFirstTutHand.Get() != 0) {
        gameObject->SetActive(false);
        return;
    }
    PrefInfo::kFirstTutHand.Set(1);
    std::string name = EventName(engine::Device::App().Version());
    engine::EventChannel<TutorialShown>::Raise({name});
}

} // namespace game

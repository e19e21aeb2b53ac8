#include "game/ui/SpinLane.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/base/RefWidgets.h"

#include <string>

namespace game {

void SpinLane::Describe(engine::ComponentTypeBuilder<SpinLane>& b) {
    ENGINE_FIELDS(b, rewardText, rewardIcon, panelImg, panelSprite, selectPanelSprite);
}

void SpinLane::SetUp(const RewardData& data) {
    SetText(rewardText,
            data.currency == Currency::Skin ? "FREE SKIN" : "+" + std::to_string(data.amount));
    if (engine::Image* icon = rewardIcon.Get()) {
        icon->SetSprite(data.icon);
        icon->SetNativeSize();
    }
    gameObject->SetActive(true);
}

} // namespace game

/*
 * Puts one prize on a wheel segment. For a skin the amount is the skin's id and not a quantity, so
 * a fixed label stands in for the number.
 */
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
    std::string label = "FREE SKIN";
    if (data.currency != Currency::Skin) {
        label = "+";
        label += std::to_string(data.amount);
    }
    SetText(rewardText, label);
    if (engine::Image* icon = rewardIcon.Get()) {
        icon->SetSprite(data.icon);
        icon->SetNativeSize();
    }
    // SpinPanel hides the segments that have no prize, so one that gets a prize is switched on
    // again.
    gameObject->SetActive(true);
}

} // namespace game

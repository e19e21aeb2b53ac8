#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/render/Sprite.h"
#include "game/economy/RewardData.h"

#include <memory>

namespace engine {
class Image;
class Text;
} // namespace engine

namespace game {

// One segment of the spin wheel: the prize's label and icon.
class SpinLane : public engine::Component {
public:
    engine::Ref<engine::Text> rewardText;
    engine::Ref<engine::Image> rewardIcon;
    engine::Ref<engine::Image> panelImg;
    std::shared_ptr<const engine::Sprite> panelSprite;
    std::shared_ptr<const engine::Sprite> selectPanelSprite;

    static void Describe(engine::ComponentTypeBuilder<SpinLane>& b);

    void SetUp(const RewardData& data);
    // The wheel marks no segment as it turns.
    void SetSelected(bool) {}
};

} // namespace game

#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/render/Sprite.h"
#include "game/economy/RewardData.h"

#include <memory>

namespace engine {
class Button;
class GameObject;
class Image;
class Text;
} // namespace engine

namespace game {

// One day of the daily calendar: its reward, and whether it is claimed, claimable or to come.
class DailyRewardButton : public engine::Component {
public:
    engine::Ref<engine::Image> iconImg;
    engine::Ref<engine::Image> panelImg;
    std::shared_ptr<const engine::Sprite> lockSprite;    // claimed
    std::shared_ptr<const engine::Sprite> unlockSprite;  // to come
    std::shared_ptr<const engine::Sprite> currentSprite; // claimable
    std::shared_ptr<const engine::Sprite> x2Sprite;      // claimed, double offered
    engine::Ref<engine::Text> rewardText;
    engine::Ref<engine::Text> dayText;
    engine::Ref<engine::Button> claimBtn;
    engine::Ref<engine::GameObject> claimButton;
    engine::Ref<engine::GameObject> x2Button;
    engine::Ref<engine::GameObject> receiveMarkObj;

    RewardData data;
    // This day was just claimed: the next SetUp offers its double.
    bool isClaimed = false;
    bool isPopUp = false;
    bool didReceived = false;
    float a = 0;
    float scale = 1;

    static void Describe(engine::ComponentTypeBuilder<DailyRewardButton>& b);

    void SetUp(RewardData reward, bool canReiceved, bool didReceived, bool isToday, int day);
    void OnClaim();
    void OnDoubleReward();
    void Update() override;

    // Whether the double button is on offer now.
    bool OffersDouble() const;
};

} // namespace game

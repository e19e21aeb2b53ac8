#pragma once

#include "engine/core/Ref.h"
#include "engine/core/Singleton.h"
#include "engine/render/Sprite.h"
#include "game/economy/RewardData.h"
#include "game/ui/Panel.h"

#include <cstdint>
#include <functional>
#include <memory>

namespace engine {
class GameObject;
class Image;
class Text;
class Transform;
} // namespace engine

namespace game {

// The bonus offer over a reward: twice the reward for a rewarded ad, or the plain reward. The
// caller's callback hears once per opening which it was (true: the doubled reward was paid
// here; false: the caller pays the plain one). Whichever comes first, the ad's pay-out or a
// close, decides; an ad that pays out after the panel closed is ignored.
class CoinHeartRewardPanel : public Panel, public engine::LastWinsSingleton<CoinHeartRewardPanel> {
public:
    using Callback = std::function<void(bool doubled)>;

    engine::Ref<engine::Text> rewardText;
    engine::Ref<engine::Text> bonusText;
    engine::Ref<engine::Image> icon;
    std::shared_ptr<const engine::Sprite> coinSprite;
    std::shared_ptr<const engine::Sprite> heartSprite;
    engine::Ref<engine::GameObject> closeBtn;
    engine::Ref<engine::Transform> heartTarget;

    RewardData rewardData;
    bool isClaimed = false;
    Callback callback;

    static void Describe(engine::ComponentTypeBuilder<CoinHeartRewardPanel>& b);

    void PostInit() override;
    void OnDestroy() override;

    void SetUp(RewardData data, Callback answer);
    // The button that doubles the reward: a rewarded ad.
    void ClaimBonus();
    // Pays twice the reward.
    void Claim();
    // Declines the bonus (the close button, the back key).
    void Close() override;

private:
    void ShowClose();
    void DelayClose();
    // The callback, once, with what was decided.
    void Answer();
    bool doubled = false;
    bool answered = true;
    std::uint64_t opening = 0; // a late ad answer finds its own opening
};

} // namespace game

#pragma once

#include "engine/audio/AudioClip.h"
#include "engine/core/DateTime.h"
#include "engine/core/Ref.h"
#include "engine/core/Singleton.h"
#include "engine/render/Sprite.h"
#include "game/economy/RewardData.h"
#include "game/ui/Panel.h"

#include <memory>
#include <vector>

namespace engine {
class Transform;
} // namespace engine

namespace game {

class DailyRewardButton;

// The daily calendar: one day claimable per calendar day, in order (DailyStreak), each paid
// as it is claimed; a coin or heart day may then be paid once more for a rewarded ad.
class DailyRewardPanel : public Panel, public engine::LastWinsSingleton<DailyRewardPanel> {
public:
    // The skin whose day also pays a purse of coins and hearts.
    static constexpr int kPurseSkin = 9;
    static constexpr int kPurseCoins = 10000;
    static constexpr int kPurseHearts = 10;

    std::vector<RewardData> rewardDatas;
    std::vector<engine::Ref<DailyRewardButton>> buttons;
    engine::AudioClipPtr winSFX;
    std::shared_ptr<const engine::Sprite> coinSprite;
    engine::Ref<engine::Transform> heartIcon;

    engine::Ref<DailyRewardButton> todayBtn;
    engine::Ref<DailyRewardButton> lastButton;
    engine::DateTime newDay;

    static void Describe(engine::ComponentTypeBuilder<DailyRewardPanel>& b);

    void PostInit() override;
    void OnDestroy() override;
    void Update() override;

    void SetUp();
    void Claim();
    void OnClaim(DailyRewardButton* button);
    void X2Reward();
    void ShowMessage();
    void Close() override;
    void Deactive() override;
    void Refresh();

    // Same calendar day (local time).
    static bool IsSameDay(engine::DateTime a, engine::DateTime b);

    // The calendar's length: the days that have both a reward and a widget.
    int Days() const;

private:
    // Pays `data` now; `button` is where the fly-in starts.
    void Pay(const RewardData& data, DailyRewardButton* button);
    void Celebrate();
    // The purse of the skin day, paid with the claim; its message waits for the skin's panel.
    bool purseMessagePending = false;
};

} // namespace game

/*
 * Runs one bonus offer from SetUp to a single answer. SetUp stores the reward and callback and
 * delays the close button; then either an earned ad pays twice the amount through Claim and closes
 * a second later, or Close declines. isClaimed marks the choice as made, doubled holds what it
 * was, and answered keeps Answer from calling back twice. The opening number ties each ad request
 * to the offer it was made for.
 */
#include "game/ui/CoinHeartRewardPanel.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/base/RefWidgets.h"
#include "game/economy/CoinManager.h"
#include "game/economy/CoinPanel.h"
#include "game/economy/HeartIcon.h"
#include "game/economy/HeartManager.h"
#include "game/economy/PlusLabel.h"
#include "game/fx/FlyEffect.h"
#include "game/fx/RewardEffect.h"
#include "game/services/MasterControl.h"

#include <climits>
#include <string>

namespace game {

namespace {
constexpr float kCloseShowsAfter = 3;
constexpr float kCloseAfterBonus = 1;
constexpr int kHeartGroup = 2;
constexpr size_t kCoinTarget = 1;
constexpr int kCoinIcons = 10;

// Twice a reward, kept within the counters' range.
int Twice(int amount) {
    // The check comes before the multiplication, since signed overflow is undefined: 1073741823
    // doubles to 2147483646, while 1073741824 is capped at INT_MAX.
    return amount > INT_MAX / 2 ? INT_MAX : 2 * amount;
}
} // namespace

void CoinHeartRewardPanel::Describe(engine::ComponentTypeBuilder<CoinHeartRewardPanel>& b) {
    b.Inherit<Panel>();
    ENGINE_FIELDS(b, rewardText, bonusText, icon, coinSprite, heartSprite, closeBtn, heartTarget);
    ENGINE_METHODS(b, ClaimBonus, Close);
}

void CoinHeartRewardPanel::PostInit() {
    ClaimInstance(this);
}

void CoinHeartRewardPanel::OnDestroy() {
    ReleaseInstance(this);
}

void CoinHeartRewardPanel::SetUp(RewardData data, Callback answer) {
    // A new reward over one still open: the earlier caller hears first.
    if (!answered) Answer();
    rewardData = std::move(data);
    callback = std::move(answer);
    isClaimed = false;
    doubled = false;
    answered = false;
    // A new number makes ad answers still pending from earlier openings stale, as ClaimBonus
    // compares it with the one it captured.
    ++opening;
    const char* tag = nullptr;
    switch (rewardData.currency) {
    case Currency::Heart:
        tag = "<sprite=1>";
        if (engine::Image* image = icon.Get()) image->SetSprite(heartSprite);
        break;
    case Currency::Gold:
        tag = "<sprite=0>";
        if (engine::Image* image = icon.Get()) image->SetSprite(coinSprite);
        break;
    case Currency::Skin:
        break; // the skin's own labels and picture are the caller's
    default:
        engine::Log::Warning("CoinHeartRewardPanel: a reward of unknown currency ",
                             int(rewardData.currency), " is shown as it stands");
    }
    if (tag) {
        SetText(rewardText, PlusLabel(rewardData.amount, tag));
        SetText(bonusText, PlusLabel(Twice(rewardData.amount), tag));
    }
    SetShown(closeBtn, false);
    // Timers of an earlier opening must go first: its delayed close would shut this offer, and its
    // ShowClose would bring the button out too soon.
    CancelInvokes();
    Invoke([this] { ShowClose(); }, kCloseShowsAfter, true);
    Show();
}

void CoinHeartRewardPanel::ShowClose() {
    SetShown(closeBtn, true);
}

void CoinHeartRewardPanel::ClaimBonus() {
    if (isClaimed) return;
    // The ad may answer long after the tap, so the lambda keeps a Ref that can come back empty,
    // and the opening number at the time of asking, instead of relying on this.
    engine::Ref<CoinHeartRewardPanel> self(this);
    std::uint64_t asked = opening;
    MasterControl::RequestRewardedAd([self, asked](bool earned) {
        CoinHeartRewardPanel* panel = self.Get();
        if (!earned) return;
        if (!panel || panel->opening != asked || panel->isClaimed) {
            engine::Log::Debug("CoinHeartRewardPanel: the bonus came after the offer closed");
            return;
        }
        // Marked before paying, so a second ad answer for the same opening is turned away above
        // and a Close during the last second keeps doubled true.
        panel->isClaimed = true;
        panel->doubled = true;
        panel->Claim();
        SetShown(panel->closeBtn, false);
        panel->CancelInvokes();
        panel->Invoke([panel] { panel->DelayClose(); }, kCloseAfterBonus, true);
    });
}

void CoinHeartRewardPanel::Claim() {
    // The whole doubled amount is paid here, not just the extra half, because an answer of true
    // means the caller pays nothing. A reward of 50 credits 100.
    int bonus = Twice(rewardData.amount);
    engine::Transform* from = icon ? icon->transform : transform;
    switch (rewardData.currency) {
    case Currency::Heart:
        if (FlyEffect* fly = FlyEffect::Instance.Get())
            fly->SetUp(kHeartGroup, from, HeartIcon::Landing(heartTarget.Get()), nullptr, bonus);
        // The hearts are given at once and the flight gets no callback, so the payment does not
        // depend on the effect being present or finishing.
        HeartManager::Give(bonus);
        break;
    case Currency::Gold:
        if (RewardEffect* effect = RewardEffect::Instance.Get()) {
            // The panel's coins land on the coin counter on screen, wherever it is.
            engine::Transform* set =
                effect->targets.size() > kCoinTarget ? effect->targets[kCoinTarget].Get() : nullptr;
            // With no landing found, the effect keeps the target it already has.
            if (engine::Transform* landing = CoinPanel::Landing(set, false))
                effect->SetTarget(int(kCoinTarget), landing);
            effect->SetUp(kCoinIcons, from, true, int(kCoinTarget));
        }
        CoinManager::Credit(bonus);
        break;
    default:
        break; // a skin is the caller's to give
    }
}

void CoinHeartRewardPanel::DelayClose() {
    Answer();
    if (IsShown()) Panel::Close();
}

void CoinHeartRewardPanel::Close() {
    // After a paid bonus this branch is skipped, so the back key during the closing delay still
    // answers true; otherwise the offer is declined and the caller pays the plain reward.
    if (!isClaimed) {
        isClaimed = true;
        doubled = false;
    }
    CancelInvokes();
    Answer();
    if (IsShown()) Panel::Close();
}

void CoinHeartRewardPanel::Answer() {
    if (answered) return;
    // The flag is set and the callback moved out before the call, so a callback that leads back
    // here finds nothing left to answer.
    answered = true;
    Callback call = std::move(callback);
    callback = nullptr;
    if (call) call(doubled);
}

} // namespace game

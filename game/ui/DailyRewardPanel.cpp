/*
 * Runs the daily calendar. Refresh asks DailyStreak which day is claimable and which is next, and
 * repaints the widgets. A tap goes from the widget to OnClaim here, where DailyStreak::Claim runs
 * Pay and another Refresh shows the outcome; X2Reward pays the last claimed day again after an ad.
 * Home::isStarted guards the opening: SetUp raises it and Deactive lowers it, so a panel hidden
 * without Deactive could not be opened again.
 */
#include "game/ui/DailyRewardPanel.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "game/economy/CoinManager.h"
#include "game/economy/CoinPanel.h"
#include "game/economy/DailyStreak.h"
#include "game/economy/HeartIcon.h"
#include "game/economy/HeartManager.h"
#include "game/fx/EffectManager.h"
#include "game/fx/FlyEffect.h"
#include "game/fx/RewardEffect.h"
#include "game/services/FireBaseManager.h"
#include "game/services/MasterControl.h"
#include "game/ui/DailyRewardButton.h"
#include "game/ui/Home.h"
#include "game/ui/MessagePanel.h"
#include "game/ui/RewardPanel.h"
#include "game/ui/UiHooks.h"

#include <algorithm>
#include <string>

namespace game {

namespace {
constexpr int kHeartGroup = 2;
constexpr int kCoinIcons = 10;
constexpr int kCoinTarget = 5;
} // namespace

void DailyRewardPanel::Describe(engine::ComponentTypeBuilder<DailyRewardPanel>& b) {
    b.Inherit<Panel>();
    ENGINE_FIELDS(b, rewardDatas, buttons, winSFX, coinSprite, heartIcon);
    ENGINE_METHODS(b, SetUp, Claim, X2Reward, ShowMessage, Close, Deactive);
}

void DailyRewardPanel::PostInit() {
    ClaimInstance(this);
    if (rewardDatas.size() != buttons.size())
        engine::Log::Warning("DailyRewardPanel: ", rewardDatas.size(), " rewards but ",
                             buttons.size(), " day widgets; the calendar has ", Days(), " days");
}

void DailyRewardPanel::OnDestroy() {
    ReleaseInstance(this);
}

int DailyRewardPanel::Days() const {
    // The shorter list wins, so an index below Days() is valid in both: 7 rewards and 6 widgets
    // make a calendar of 6 days.
    return int(std::min(rewardDatas.size(), buttons.size()));
}

bool DailyRewardPanel::IsSameDay(engine::DateTime a, engine::DateTime b) {
    return engine::DateTime::IsSameDay(a, b);
}

void DailyRewardPanel::SetUp() {
    Home* home = Home::Instance.Get();
    if (home && home->isStarted) return;
    if (home) home->isStarted = true;
    Refresh();
    Show();
    FireBaseManager::Log("DailyReward_Open");
    if (MasterControl* hub = MasterControl::Instance.Get()) hub->ShowBanner();
}

void DailyRewardPanel::Refresh() {
    const int claimable = DailyStreak::Claimable(Days());
    const int next = DailyStreak::Next();
    // Cleared first, so that when no day is claimable Claim finds no button and does nothing.
    todayBtn = nullptr;
    newDay = engine::DateTime::Now().Date().AddDays(1);
    for (int i = 0; i < Days(); ++i) {
        DailyRewardButton* button = buttons[size_t(i)].Get();
        if (!button) continue;
        // With claimable and next both 2, widgets 0 and 1 are drawn as received, widget 2 as
        // today's, labelled day 3, and the rest as to come.
        button->SetUp(rewardDatas[size_t(i)], i == claimable, i < next, i == next, i + 1);
        if (i == claimable) todayBtn = button;
    }
}

void DailyRewardPanel::Claim() {
    if (DailyRewardButton* button = todayBtn.Get()) button->OnClaim();
}

void DailyRewardPanel::Celebrate() {
    EffectManager::StartFirework(2);
    UiHooks::PlayClip(winSFX, 1);
}

void DailyRewardPanel::OnClaim(DailyRewardButton* button) {
    // Read before the claim, so the log below uses the streak as it stood when the player tapped.
    const int streak = DailyStreak::Next();
    // Paid and recorded together; the panels and fly-ins that follow only show it, so closing
    // them early loses nothing.
    const int day = DailyStreak::Claim(Days(), [&](int) { Pay(button->data, button); });
    if (day < 0) {
        engine::Log::Warning("DailyRewardPanel: no day is claimable now; nothing paid");
        // The widget raised this before calling; left up, the Refresh below would offer a double
        // for a day that was not paid.
        button->isClaimed = false;
        Refresh();
        return;
    }
    // Set after a successful claim; X2Reward pays whatever day this points at.
    lastButton = button;
    Celebrate();
    FireBaseManager::Log("DailyReward_Day_" + FireBaseManager::GetLevel(streak));
    Refresh();
}

// Serves both the claim and the doubled payment. The effects are optional: without an effect
// instance the hearts or coins are still credited, and without a button they fly from the panel
// itself.
void DailyRewardPanel::Pay(const RewardData& data, DailyRewardButton* button) {
    engine::Transform* from = button ? button->transform : transform;
    switch (data.currency) {
    case Currency::Skin:
        if (RewardPanel* panel = RewardPanel::Instance.Get())
            panel->SetUpGrant(data.amount);
        else
            engine::Log::Warning("DailyRewardPanel: no reward panel to grant skin ", data.amount);
        // For a skin day the amount is the skin's id, not a quantity. The purse is credited at
        // once, even if there was no reward panel to grant the skin.
        if (data.amount == kPurseSkin) {
            CoinManager::Credit(kPurseCoins);
            HeartManager::Give(kPurseHearts);
            purseMessagePending = true;
        }
        break;
    case Currency::Heart:
        if (FlyEffect* fly = FlyEffect::Instance.Get())
            fly->SetUp(kHeartGroup, from, HeartIcon::Landing(heartIcon.Get()), nullptr,
                       data.amount);
        HeartManager::Give(data.amount);
        break;
    case Currency::Gold:
        if (RewardEffect* effect = RewardEffect::Instance.Get())
            effect->SetUp(kCoinIcons, from, false, kCoinTarget);
        CoinManager::Credit(data.amount);
        break;
    default:
        engine::Log::Warning("DailyRewardPanel: a reward of unknown currency ", int(data.currency),
                             " pays nothing");
    }
}

void DailyRewardPanel::Update() {
    if (!purseMessagePending) return;
    RewardPanel* panel = RewardPanel::Instance.Get();
    // Waits until the reward panel is gone so that the two pop-ups do not overlap; with no reward
    // panel the message goes out at once.
    if (panel && panel->IsShown()) return;
    purseMessagePending = false;
    // The text repeats kPurseCoins and kPurseHearts by hand, so a change to either must be made
    // here too.
    if (MessagePanel* message = MessagePanel::Instance.Get())
        message->SetUp("You have received\n10.000<sprite=0>\n10<sprite=1>", "MESSAGE");
}

void DailyRewardPanel::X2Reward() {
    engine::Ref<DailyRewardButton> button = lastButton;
    if (!button) return;
    // The ad answers later, when the panel or the widget may be gone, so the callback holds Refs
    // and checks both before paying.
    engine::Ref<DailyRewardPanel> self(this);
    MasterControl::RequestRewardedAd([self, button](bool earned) {
        DailyRewardPanel* panel = self.Get();
        DailyRewardButton* day = button.Get();
        if (!earned || !panel || !day) return;
        panel->Celebrate();
        // Goes around DailyStreak on purpose of the rule of one claim a day: the day is already
        // recorded, so the payment is repeated without another claim.
        panel->Pay(day->data, day);
        FireBaseManager::Log("Mone_DailyGift_X2Reward");
    });
}

void DailyRewardPanel::ShowMessage() {
    std::string text = UiHooks::Localize("/Common/ComeBack");
    if (text.empty()) text = "Come back tomorrow to claim your reward!";
    if (MessagePanel* message = MessagePanel::Instance.Get()) message->SetUp(text, "MESSAGE");
}

void DailyRewardPanel::Close() {
    if (MasterControl* hub = MasterControl::Instance.Get()) hub->HideBanner();
    Panel::Close();
}

void DailyRewardPanel::Deactive() {
    if (Home* home = Home::Instance.Get()) home->isStarted = false;
    Panel::Deactive();
}

} // namespace game

/*
 * Runs the heart shop: it opens on request, shows either the offers or the full state, and gives
 * one heart for an ad or for coins. SetUp is the way in, reached from the HeartShopAsked event,
 * from ShowIfOutOfHearts or from other screens. While open it follows HeartManager::onUpdate.
 * Either way of getting a heart ends in DoWait, which closes the panel after a short pause.
 */
#include "game/ui/HeartPanel.h"

#include "engine/core/EventChannel.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/Text.h"
#include "game/base/GameEvents.h"
#include "game/base/RefWidgets.h"
#include "game/economy/CoinManager.h"
#include "game/economy/HeartManager.h"
#include "game/services/FireBaseManager.h"
#include "game/services/MasterControl.h"
#include "game/ui/ResultPanelFail.h"
#include "game/ui/UINotEnoughCoins.h"
#include "game/ui/UiHooks.h"

namespace game {

namespace {
constexpr float kCloseAfterHeart = 0.5f;
} // namespace

void HeartPanel::Describe(engine::ComponentTypeBuilder<HeartPanel>& b) {
    b.Inherit<Panel>();
    ENGINE_FIELDS(b, fullObj, normalObj, outOfHeartSFX, heartPrice, priceText, buyBtn);
    ENGINE_METHODS(b, SetUp, GetHeart, BuyHeart, OnBuyHeart);
}

// The flag keeps a repeated PostInit from subscribing twice, which would answer one request
// several times.
void HeartPanel::PostInit() {
    ClaimInstance(this);
    if (listeningForCounters) return;
    listeningForCounters = true;
    // The heart counters below the panels ask for the shop by event.
    engine::EventChannel<HeartShopAsked>::Subscribe(
        [this](const HeartShopAsked& e) {
            // Only the current instance answers, and it marks the event heard so that another
            // listener can tell the request was taken.
            if (!IsInstance(this) || e.heard) return;
            e.heard = true;
            UiHooks::PlaySfx("clickSFX", 1);
            SetUp();
        },
        this);
}

void HeartPanel::OnDestroy() {
    HeartManager::onUpdate.RemoveOwner(this);
    ReleaseInstance(this);
}

void HeartPanel::SetUp() {
    int hearts = HeartManager::Hearts();
    ShowContent(hearts);
    if (hearts < HeartManager::MAX_HEART) UiHooks::PlayClip(outOfHeartSFX, 1);
    // SetUp may run again while the panel is open; the flag keeps a single onUpdate handler until
    // Deactive removes it.
    if (!listening) {
        listening = true;
        HeartManager::onUpdate.Add([this](int current) { OnUpdate(current); }, this);
    }
    bool forCoins = heartPrice > 0;
    SetShown(buyBtn, forCoins);
    if (forCoins) SetText(priceText, std::to_string(heartPrice) + "<sprite=0>");
    Show();
}

// Returns true even when no shop exists, so the caller's gate stays shut without hearts.
bool HeartPanel::ShowIfOutOfHearts() {
    if (HeartManager::Hearts() > 0) return false;
    if (HeartPanel* shop = Instance.Get())
        shop->SetUp();
    else
        engine::Log::Warning("HeartPanel: no heart left, and no heart shop to offer one");
    return true;
}

void HeartPanel::OnUpdate(int current) {
    if (IsShown()) ShowContent(current);
}

void HeartPanel::ShowContent(int hearts) {
    bool full = hearts >= HeartManager::MAX_HEART;
    SetShown(fullObj, full);
    SetShown(normalObj, !full);
}

void HeartPanel::Deactive() {
    HeartManager::onUpdate.RemoveOwner(this);
    // Cleared together with the handler, or the next SetUp would not subscribe again.
    listening = false;
    Panel::Deactive();
}

void HeartPanel::GetHeart() {
    engine::Ref<HeartPanel> self(this);
    MasterControl::RequestRewardedAd([self](bool earned) {
        if (!earned) return;
        // The ad was watched: the heart is the player's even if the panel went meanwhile.
        HeartManager::Give(1);
        FireBaseManager::Log("HEARTPANEL_REWARD_GETHEART");
        // The closing pause starts only if the panel is still shown. Any earlier pause is stopped
        // first, so one wait runs at a time.
        if (HeartPanel* panel = self.Get(); panel && panel->IsShown()) {
            panel->StopSequence(panel->waiting);
            panel->waiting = panel->StartSequence(panel->DoWait());
        }
    });
}

void HeartPanel::BuyHeart() {
    // A second press while the bought heart closes the panel buys nothing more.
    if (waiting.IsRunning() || heartPrice <= 0 || HeartManager::Hearts() >= HeartManager::MAX_HEART)
        return;
    CoinManager* wallet = CoinManager::Instance.Get();
    if (!wallet) {
        engine::Log::Warning("HeartPanel: no coin wallet; nothing is sold");
        return;
    }
    // With a price of 50 and 30 coins the notice is given 20, the amount missing, and nothing is
    // spent.
    if (wallet->GetCoin() < heartPrice) {
        if (UINotEnoughCoins* notice = UINotEnoughCoins::Instance.Get())
            notice->SetUp(heartPrice - wallet->GetCoin());
        else
            engine::Log::Warning("HeartPanel: not enough coins, and no notice to say so");
        return;
    }
    wallet->AddCoin(-heartPrice);
    HeartManager::Give(1);
    FireBaseManager::Log("HEARTPANEL_COIN_GETHEART");
    StopSequence(waiting);
    waiting = StartSequence(DoWait());
}

void HeartPanel::OnBuyHeart() {
    Close();
}

engine::Sequence HeartPanel::DoWait() {
    co_await engine::WaitRealSeconds(kCloseAfterHeart);
    // The shop closes first, so the failed-level panel acts with the shop out of its way.
    Close();
    if (ResultPanelFail* failed = ResultPanelFail::Instance.Get(); failed && failed->IsShown())
        failed->UpdateButton();
}

} // namespace game

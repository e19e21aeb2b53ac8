/*
 * Requests from the game and reports from the adapters mostly just set flags or pointers here;
 * Update turns them into calls on an adapter. An adapter that holds a loaded ad is found through
 * one of the currentLoaded pointers, and load requests go to the front of adsControllers, whose
 * members are linked by SetNext. Interstitials pass isAllowShowInter first, which weighs unlocked
 * levels, countGame and the stored pacing clock. Rewarded ads skip that check but push the clock
 * forward, so they delay the next interstitial. Init must run before requests, since it fills the
 * adapter list and loads the rules.
 */
#include "game/services/MasterAdsController.h"

#include "engine/core/DateTime.h"
#include "engine/core/EventChannel.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/prefs/Prefs.h"
#include "game/base/GameEvents.h"
#include "game/base/LevelCount.h"
#include "game/base/PrefInfo.h"
#include "game/player/OnScreenKeyHandler.h"
#include "game/player/PlayerManager.h"
#include "game/services/AdPanel.h"
#include "game/services/FireBaseManager.h"
#include "game/services/IAdsController.h"
#include "game/services/LocalNotificationManager.h"
#include "game/services/MasterControl.h"

#include <algorithm>
#include <charconv>
#include <optional>
#include <string_view>

namespace game {

namespace {

// "3,15,35" -> {3, 15, 35}; nullopt (the whole list refused) when an entry is not a number.
std::optional<std::vector<int>> ParseList(std::string_view text) {
    // Blanks around a number are dropped, so "3, 15" reads as {3, 15}. Empty text gives an empty
    // list rather than nullopt, and one trailing comma is accepted, but an empty entry before a
    // comma refuses the list.
    std::vector<int> out;
    while (!text.empty()) {
        size_t comma = text.find(',');
        std::string_view item = text.substr(0, comma);
        while (!item.empty() && item.front() == ' ')
            item.remove_prefix(1);
        while (!item.empty() && item.back() == ' ')
            item.remove_suffix(1);
        int value = 0;
        auto [end, error] = std::from_chars(item.data(), item.data() + item.size(), value);
        // The end check refuses entries such as "15s", where from_chars stops early without an
        // error. A number too large for int is refused through the error code.
        if (item.empty() || error != std::errc() || end != item.data() + item.size())
            return std::nullopt;
        out.push_back(value);
        if (comma == std::string_view::npos) break;
        text.remove_prefix(comma + 1);
    }
    return out;
}

void SetPacingClock(engine::DateTime time) {
    PrefInfo::SetDateTime(PrefInfo::kTimeToShowAds, time);
}

} // namespace

void MasterAdsController::Describe(engine::ComponentTypeBuilder<MasterAdsController>& b) {
    ENGINE_FIELDS(b, rewardWaitLimit);
    ENGINE_METHODS(b, ResetCountGame);
}

void MasterAdsController::OnDestroy() {
    // The adapters are only pointed to, not owned, so the pointers are dropped without deleting
    // anything.
    adsControllers.clear();
    currentLoadedBannerCtr = currentLoadedInterstitialCtr = currentLoadedRewardCtr = nullptr;
}

void MasterAdsController::Init() {
    // The time rule counts from start-up, so a clock stored by an earlier run cannot let an
    // interstitial through at once.
    SetPacingClock(engine::DateTime::Now());
    adsControllers.clear();
    for (engine::Transform* child : transform->Children()) {
        if (!child->gameObject->ActiveSelf()) continue;
        std::vector<IAdsController*> found;
        child->gameObject->GetComponents<IAdsController>(found);
        for (IAdsController* adapter : found) {
            // Each adapter is linked behind the one before it, across child objects too, so the
            // chain follows the order of the children.
            if (!adsControllers.empty()) adsControllers.back()->SetNext(adapter);
            adsControllers.push_back(adapter);
            // The callback holds a Ref and checks it, because an adapter may finish after this
            // controller is gone. It only raises isInit; the first loads wait for Update.
            adapter->Init(this, [self = engine::Ref<MasterAdsController>(this)] {
                if (MasterAdsController* ctr = self.Get()) ctr->OnInitComnpleted();
            });
        }
    }
    if (adsControllers.empty()) engine::Log::Warning("MasterAdsController: no ad adapter");
    LoadRule();
}

void MasterAdsController::LoadRule() {
    auto read = [](const TextPrefKey& key, std::vector<int>& out) {
        std::string text = key.Get();
        if (auto list = ParseList(text)) {
            out = std::move(*list);
            return;
        }
        engine::Log::Warning("Error: ", key.key, " holds \"", text, "\", not a list of numbers");
        out.clear(); // a short list refuses every interstitial
    };
    read(PrefInfo::kAdSettingLevel, adSetting_level_list);
    read(PrefInfo::kAdSettingPlay, adSetting_play_list);
    read(PrefInfo::kAdSettingTimeNormal, adSetting_time_normal_list);
    std::string reward = PrefInfo::kAdSettingTimeReward.Get();
    auto list = ParseList(reward);
    // Exactly one number is expected: "40" gives 40, while "40,50" or an empty text falls back to
    // 15.
    if (list && list->size() == 1) {
        adSetting_time_reward = (*list)[0];
    } else {
        engine::Log::Warning("Error: AdSetting_time_reward holds \"", reward, "\"; 15 is used");
        adSetting_time_reward = 15;
    }
}

// An interstitial needs enough unlocked levels, and then either enough counted plays or enough
// seconds on the clock. Unusable rules or an unreadable clock refuse it.
bool MasterAdsController::isAllowShowInter(bool overwrite) {
    if (overwrite) return true;
    int unlocked = PrefInfo::GetTotalUnlockedLevel(GameMode::Block);
    // Zero-based index of the highest unlocked level, capped at the number of levels there are: 8
    // unlocked of 60 gives 7, and 61 of 60 gives 59.
    int p = std::min(unlocked, LevelCount::Of(GameMode::Block)) - 1;
    // The default serves while no clock is stored, as after ShowInterstitial deletes the key. A
    // stored text that does not parse replaces it with nullopt and refuses the ad.
    std::optional<engine::DateTime> clock = PrefInfo::TimeToShowAdsDefault();
    if (engine::Prefs::HasKey(PrefInfo::kTimeToShowAds))
        clock = engine::DateTime::Parse(engine::Prefs::GetString(PrefInfo::kTimeToShowAds));
    if (!clock) {
        engine::Log::Warning("Error: TimeToShowAds is not a date; no interstitial");
        return false;
    }
    const auto& L = adSetting_level_list;
    const auto& P = adSetting_play_list;
    const auto& T = adSetting_time_normal_list;
    if (L.size() < 4 || P.size() < 4 || T.size() < 4) {
        engine::Log::Warning("Error: the interstitial rules hold fewer than four entries");
        return false;
    }
    if (p < L[0]) return false;
    // Picks the band of progress whose play and time limits apply. With levels {3, 15, 35, 60}, p
    // = 20 is below 35 but not below 15, so i = 1; from 60 on, i stays 3.
    size_t i = p < L[1] ? 0 : p < L[2] ? 1 : p < L[3] ? 2 : 3;
    long long s = engine::DateTime::SecondsBetween(*clock, engine::DateTime::Now());
    // After a rewarded ad the wait is longer until InterstitialCallback clears isReward. With T[i]
    // = 60 and a reward time of 15, the clock must show 75 seconds.
    long long t = T[i] + (isReward ? adSetting_time_reward : 0);
    return countGame >= P[i] || s >= t;
}

bool MasterAdsController::ShowInterstitial(std::function<void()> after) {
    // Raised before the decision and taken back on refusal; after an ad, InterstitialCallback
    // lowers it.
    LocalNotificationManager::SetAd(true);
    if (!isAllowShowInter(false)) {
        LocalNotificationManager::SetAd(false);
        return false;
    }
    if (currentLoadedInterstitialCtr) {
        engine::Prefs::DeleteKey(PrefInfo::kTimeToShowAds);
        afterAd = std::move(after);
        // The ad itself is shown by the next Update that sees this flag, not inside this call.
        showInterstitial = true;
    } else {
        LoadInterstitial();
    }
    return true;
}

// Only flags are set here: canShow lets Update run afterAd, while chk and chk2 let FixedUpdate
// restart the pacing. An ad that was not shown still releases whoever waits on afterAd.
void MasterAdsController::InterstitialCallback(bool shown) {
    if (afterAd) canShow = true;
    isReward = false;
    if (shown)
        chk = true;
    else
        chk2 = true;
    LocalNotificationManager::SetAd(false);
}

void MasterAdsController::LoadInterstitial() {
    if (currentLoadedInterstitialCtr || adsControllers.empty()) return;
    adsControllers.front()->LoadInterstitial();
}

bool MasterAdsController::IsInterstitialReady() {
    return currentLoadedInterstitialCtr && currentLoadedInterstitialCtr->IsInterstitialReady();
}

void MasterAdsController::ShowRewardedVideo() {
    LocalNotificationManager::SetAd(true);
    // With an ad loaded, Update shows it on its next pass. Otherwise the request stays open while
    // the wait time grows, and RewardedAdAwaited tells listeners that the player is waiting.
    showReward = true;
    rewardedAdWaitTime = 0;
    if (currentLoadedRewardCtr) {
        SetRewardUser();
        return;
    }
    engine::EventChannel<RewardedAdAwaited>::Raise({});
    LoadRewardedVideo();
}

void MasterAdsController::LoadRewardedVideo() {
    if (currentLoadedRewardCtr || adsControllers.empty()) return;
    adsControllers.front()->LoadRewardedVideo();
}

void MasterAdsController::SetRewardUser() {
    isReward = true;
    // A clock set 30 seconds ahead makes the elapsed time negative at first, which holds back the
    // time rule while the rewarded ad runs.
    SetPacingClock(engine::DateTime::Now().AddSeconds(30));
}

// Pays out through the hub first, then preloads the next ad and restarts the pacing. With a reward
// time of 15 and T[i] = 60, the time rule allows an interstitial 90 seconds later: 15 for the
// shifted clock, 60 for the band and 15 for isReward.
void MasterAdsController::OnRewarded() {
    if (MasterControl* hub = masterControl.Get()) hub->OnRewardedAd();
    LocalNotificationManager::SetAd(false);
    engine::EventChannel<RewardedAdRewarded>::Raise({});
    LoadRewardedVideo();
    SetPacingClock(engine::DateTime::Now().AddSeconds(adSetting_time_reward));
    ResetCountGame();
    // The ad covered the screen while a direction button may have been held: let go of both,
    // or the hero would walk on by itself.
    if (PlayerManager::Instance)
        if (OnScreenKeyHandler* keys = OnScreenKeyHandler::Instance.Get()) {
            keys->LeftUp();
            keys->RightUp();
        }
}

void MasterAdsController::OnFail() {
    // Only a request that waits is answered; a failed preload answers nobody.
    bool waiting = showReward;
    showReward = false;
    LocalNotificationManager::SetAd(false);
    if (!waiting) return;
    if (MasterControl* hub = masterControl.Get()) hub->OnFail();
    // The wait would otherwise spin on after the answer came.
    engine::EventChannel<RewardedAdFailed>::Raise({});
}

void MasterAdsController::CancelRewardedWait() {
    if (!showReward) return;
    // The request is dropped without telling the hub or raising an event, so the caller gets no
    // answer from here.
    showReward = false;
    rewardedAdWaitTime = 0;
    LocalNotificationManager::SetAd(false);
}

void MasterAdsController::ResetCountGame() {
    // The member and its stored copy are cleared together so that they agree.
    countGame = 0;
    PrefInfo::kCountGameToShowAds.Set(0);
}

bool MasterAdsController::ShowBanner() {
    // The wish is kept until Update finds a loaded banner, so the banner may appear well after
    // this call.
    showBanner = true;
    if (!currentLoadedBannerCtr) LoadBanner();
    return true;
}

void MasterAdsController::HideBanner() {
    // Clearing the wish keeps a banner that finishes loading later from being shown by Update.
    showBanner = false;
    if (!adsControllers.empty()) adsControllers.front()->HideBanner();
    if (AdPanel* placeholder = AdPanel::Instance.Get()) placeholder->SetActive(false);
}

void MasterAdsController::LoadBanner() {
    if (!adsControllers.empty()) adsControllers.front()->LoadBanner();
}

void MasterAdsController::OnInitComnpleted() {
    isInit = true;
}

void MasterAdsController::SetOnTop(const std::string& adNetworkName) {
    auto it = std::find_if(adsControllers.begin(), adsControllers.end(), [&](IAdsController* a) {
        return std::string_view(a->NetworkName()).find(adNetworkName) != std::string_view::npos;
    });
    if (it == adsControllers.end()) return;
    // Moves the match to the front and keeps the others in order: A, B, C with C chosen becomes C,
    // A, B. The links still follow the old order, hence Chain.
    std::rotate(adsControllers.begin(), it, it + 1);
    Chain();
}

void MasterAdsController::Forget(IAdsController* adapter) {
    // Every pointer to the leaving adapter must go, from the list and the loaded slots, or a later
    // Update would call a destroyed object.
    std::erase(adsControllers, adapter);
    if (currentLoadedBannerCtr == adapter) currentLoadedBannerCtr = nullptr;
    if (currentLoadedInterstitialCtr == adapter) currentLoadedInterstitialCtr = nullptr;
    if (currentLoadedRewardCtr == adapter) currentLoadedRewardCtr = nullptr;
    Chain();
}

void MasterAdsController::Chain() {
    // The last adapter gets nullptr, which also clears a link left from an earlier order.
    for (size_t i = 0; i < adsControllers.size(); ++i)
        adsControllers[i]->SetNext(i + 1 < adsControllers.size() ? adsControllers[i + 1] : nullptr);
}

void MasterAdsController::Update() {
    interstitialTimer -= engine::Time::UnscaledDeltaTime();
    if (isInit) {
        isInit = false;
        if (!adsControllers.empty()) {
            adsControllers.front()->LoadInterstitial();
            adsControllers.front()->LoadRewardedVideo();
            adsControllers.front()->HideBanner();
        }
    }
    if (canShow) {
        canShow = false;
        // Moved out and cleared before the call, because the callback may request another
        // interstitial and store a new afterAd.
        std::function<void()> after = std::move(afterAd);
        afterAd = nullptr;
        if (after) after();
    }
    if (showInterstitial) {
        showInterstitial = false;
        IAdsController* adapter = currentLoadedInterstitialCtr;
        // A loaded ad serves once: the slot is emptied before showing, so an adapter that reports
        // a new load during the call is not overwritten.
        currentLoadedInterstitialCtr = nullptr;
        if (adapter) adapter->ShowInterstitial();
    }
    if (showBanner && currentLoadedBannerCtr && !adsControllers.empty()) {
        showBanner = false;
        adsControllers.back()->ShowBanner();
    }
    if (!showReward) return;
    if (IAdsController* adapter = currentLoadedRewardCtr) {
        showReward = false;
        currentLoadedRewardCtr = nullptr;
        adapter->ShowRewardedVideo();
        SetRewardUser();
        return;
    }
    // Unscaled: the continue offer may have stopped game time.
    rewardedAdWaitTime += engine::Time::UnscaledDeltaTime();
    if (rewardedAdWaitTime > rewardWaitLimit) {
        // The request stays open after the limit. RewardedAdFailed is raised again after each
        // further rewardWaitLimit, until an ad loads, OnFail arrives or the wait is cancelled.
        rewardedAdWaitTime = 0;
        engine::Log::Debug("CTR: AD IS FAILED TO LOAD2");
        engine::EventChannel<RewardedAdFailed>::Raise({});
    }
}

void MasterAdsController::FixedUpdate() {
    // Shown and not shown both restart the clock and the play count; only a shown ad is logged.
    if (chk) {
        chk = false;
        SetPacingClock(engine::DateTime::Now());
        FireBaseManager::Log("ADS_INTERSTITIAL");
        ResetCountGame();
    }
    if (chk2) {
        chk2 = false;
        SetPacingClock(engine::DateTime::Now());
        ResetCountGame();
    }
}

} // namespace game

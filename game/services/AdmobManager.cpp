/*
 * Connects the pacing controller to the ad network: load and show requests go down through a pause
 * and connectivity gate, and the network's reports come back through Handle on the main thread.
 * Init has to come first, since it stores the controller, settles the unit ids and registers the
 * listener. A closed interstitial or rewarded ad leads to the next load after a delay, and an
 * earned reward waits in a flag until Update passes it on.
 */
#include "game/services/AdmobManager.h"

#include "engine/core/Log.h"
#include "engine/core/MainThread.h"
#include "engine/device/Device.h"
#include "engine/services/AdNetwork.h"
#include "engine/services/Services.h"
#include "game/services/MasterAdsController.h"

namespace game {

using engine::AdEventType;
using engine::AdFormat;

void AdmobManager::Describe(engine::ComponentTypeBuilder<AdmobManager>& b) {
    ENGINE_FIELDS(b, appId, bannerID, interID, rewardID, nativeID, appId_IOS, bannerID_IOS,
                  interID_IOS, rewardID_IOS, nativeID_IOS, appId_TEST, bannerID_TEST, interID_TEST,
                  rewardID_TEST, active, isTest);
}

bool AdmobManager::HasInternet() {
    if (engine::Device::Network().IsReachable()) return true;
    engine::Log::Warning("Error. Check internet connection!");
    return false;
}

// Tests the flags before the network, so a paused or destroyed adapter is refused without a
// connectivity query; the argument only names the request in the log.
bool AdmobManager::CanCall(const char* what) const {
    if (isDestroyed || isPause) {
        engine::Log::Debug("AdmobManager: ", what, " skipped while paused or going");
        return false;
    }
    return HasInternet();
}

void AdmobManager::Init(MasterAdsController* ctr, std::function<void()> done) {
    masterAdsController = ctr;
    // Copies the test ids over the live ones, so the load methods need no test branch of their
    // own; a load issued before Init would still use the live id.
    if (isTest) {
        bannerID = bannerID_TEST;
        interID = interID_TEST;
        rewardID = rewardID_TEST;
    }
    engine::AdNetwork& network = engine::Services::Ads();
    // Reports come on the network's thread: they only travel to the main thread, where this
    // adapter (if it still exists) acts on them.
    engine::Ref<AdmobManager> self(this);
    network.SetListener([self](const engine::AdEvent& event) {
        engine::MainThread::Post([self, event] {
            if (AdmobManager* adapter = self.Get()) adapter->Handle(event);
        });
    });
    network.Initialize(
        [self, done = std::move(done)](const std::vector<engine::AdAdapterStatus>& adapters) {
            engine::MainThread::Post([self, done, adapters] {
                // The adapter may be destroyed between the post and this run, in which case done
                // is not called.
                if (!self.Get()) return;
                for (const auto& a : adapters)
                    engine::Log::Debug("Adapter: ", a.name,
                                       a.ready ? " is initialized." : " not ready.");
                if (done) done();
            });
        });
}

void AdmobManager::LoadBanner() {
    if (CanCall("banner load")) engine::Services::Ads().Load(AdFormat::Banner, bannerID);
}

bool AdmobManager::ShowBanner() {
    if (!CanCall("banner show")) return false;
    return engine::Services::Ads().Show(AdFormat::Banner);
}

// Skips the CanCall gate, so a banner can still be taken down while paused or offline.
void AdmobManager::HideBanner() {
    engine::Services::Ads().Hide(AdFormat::Banner);
}

void AdmobManager::LoadInterstitial() {
    if (!active || !CanCall("interstitial load")) return;
    engine::AdNetwork& network = engine::Services::Ads();
    // Drops the interstitial held so far before asking for a new one, so calling this again
    // discards one that was ready.
    network.Destroy(AdFormat::Interstitial);
    network.Load(AdFormat::Interstitial, interID);
}

bool AdmobManager::IsInterstitialReady() {
    return engine::Services::Ads().IsLoaded(AdFormat::Interstitial);
}

// An active adapter that can't show reports false to the controller as well as returning it; an
// inactive one returns false without a report. After a successful show the report comes later,
// from the Closed event.
bool AdmobManager::ShowInterstitial() {
    if (!active) return false;
    if (CanCall("interstitial show") && IsInterstitialReady() &&
        engine::Services::Ads().Show(AdFormat::Interstitial))
        return true;
    if (MasterAdsController* ctr = masterAdsController.Get()) ctr->InterstitialCallback(false);
    return false;
}

void AdmobManager::LoadRewardedVideo() {
    if (CanCall("rewarded load")) engine::Services::Ads().Load(AdFormat::Rewarded, rewardID);
}

bool AdmobManager::ShowRewardedVideo() {
    if (!CanCall("rewarded show")) return false;
    engine::AdNetwork& network = engine::Services::Ads();
    return network.IsLoaded(AdFormat::Rewarded) && network.Show(AdFormat::Rewarded);
}

void AdmobManager::OnRewarded() {
    isOnReward = true;
}

void AdmobManager::Handle(const engine::AdEvent& event) {
    MasterAdsController* ctr = masterAdsController.Get();
    if (!ctr) return;
    switch (event.type) {
    case AdEventType::Loaded:
        if (event.format == AdFormat::Banner) ctr->currentLoadedBannerCtr = this;
        if (event.format == AdFormat::Interstitial) ctr->currentLoadedInterstitialCtr = this;
        if (event.format == AdFormat::Rewarded) ctr->currentLoadedRewardCtr = this;
        break;
    case AdEventType::FailedToLoad:
        engine::Log::Debug("AdmobManager: ", engine::AdFormatName(event.format),
                           " failed to load: ", event.message);
        if (event.format == AdFormat::Interstitial) ctr->InterstitialCallback(false);
        if (event.format == AdFormat::Rewarded) ctr->OnFail();
        break;
    case AdEventType::Opened:
        engine::Log::Debug("AdmobManager: ", engine::AdFormatName(event.format), " opened");
        break;
    case AdEventType::Closed:
        if (event.format == AdFormat::Interstitial) {
            ctr->InterstitialCallback(true);
            engine::Services::Ads().Destroy(AdFormat::Interstitial);
            // The next load goes through the controller rather than straight to this adapter, and
            // the controller is looked up again when the delay ends because it may be gone by
            // then.
            Invoke(
                [this] {
                    if (MasterAdsController* c = masterAdsController.Get()) c->LoadInterstitial();
                },
                1, true);
        } else if (event.format == AdFormat::Rewarded) {
            Invoke([this] { LoadRewardedVideo(); }, 1, true);
        }
        break;
    case AdEventType::RewardEarned:
        OnRewarded();
        break;
    }
}

void AdmobManager::Update() {
    if (!isOnReward) return;
    // Cleared before the call, so a reward flagged during the callback is kept for the next frame.
    isOnReward = false;
    if (MasterAdsController* ctr = masterAdsController.Get()) ctr->OnRewarded();
}

void AdmobManager::OnApplicationPause(bool paused) {
    isPause = paused;
}

void AdmobManager::OnDestroy() {
    isDestroyed = true;
    // The controller is told while this object still exists, since Handle may have stored it in
    // the currentLoaded slots.
    if (MasterAdsController* ctr = masterAdsController.Get()) ctr->Forget(this);
    // The network is left alone: at the program's end it is gone before the scene, and asking
    // for it would make a new one. Its reports find no adapter and are dropped.
}

} // namespace game

#include "game/services/MasterControl.h"

#include "engine/core/EventChannel.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/device/Device.h"
#include "game/base/DeveloperSwitches.h"
#include "game/base/GameEvents.h"
#include "game/services/AdmobManager.h"
#include "game/services/FireBaseManager.h"
#include "game/services/MasterAdsController.h"

namespace game {

void MasterControl::Describe(engine::ComponentTypeBuilder<MasterControl>& b) {
    ENGINE_FIELDS(b, timeServer);
    ENGINE_METHODS(b, ShowBanner, HideBanner, OpenURL);
}

// A pickup's request for a rewarded ad, answered through its own callback.
template <typename E> void MasterControl::HearAdRequest() {
    engine::EventChannel<E>::Subscribe(
        [this](const E& e) {
            if (!IsInstance(this) || e.heard) return;
            e.heard = true;
            ShowRewardedAd(e.answer);
        },
        this);
}

void MasterControl::Awake() {
    if (!ClaimInstance(this)) {
        engine::Log::Warning("MasterControl: a second hub removes itself");
        engine::Destroy(gameObject);
        return;
    }
    adsController = GetComponentInChildren<MasterAdsController>(true);
    if (auto* ads = adsController.Get())
        ads->masterControl = this;
    else
        engine::Log::Warning("MasterControl: no ad controller among its children");
    firebaseManager = GetComponentInChildren<FireBaseManager>(true);
    if (!firebaseManager) firebaseManager = FireBaseManager::Instance;
    // Paid magnet and heart pickups are bought with a rewarded ad. The confirm-ad panel the
    // remote "adConfirmPanel" would put first does not exist: the ad comes straight away.
    HearAdRequest<MagnetAdAsked>();
    HearAdRequest<HeartAdAsked>();
}

void MasterControl::OnDestroy() {
    ReleaseInstance(this);
}

void MasterControl::Start() {
    if (IsInstance(this)) Init();
}

void MasterControl::Init() {
    if (isInit) return;
    isInit = true;
    if (auto* ads = adsController.Get()) ads->Init();
}

void MasterControl::ShowRewardedAd(RewardCallback callback) {
    rewardCallBack = std::move(callback);
    if (DeveloperSwitches::freeRewardedAds) {
        OnRewardedAd();
        return;
    }
    if (!AdmobManager::HasInternet()) {
        // The request ends here; the player may ask again once connected.
        NoInternetForAd told;
        engine::EventChannel<NoInternetForAd>::Raise(told);
        if (!told.shown) engine::Log::Warning("MasterControl: no connection for a rewarded ad");
        return;
    }
    if (auto* ads = adsController.Get())
        ads->ShowRewardedVideo();
    else
        OnFail();
}

bool MasterControl::ShowInterstitialAd(std::function<void()> after) {
    MasterAdsController* ads = adsController.Get();
    return ads && ads->ShowInterstitial(std::move(after));
}

void MasterControl::ShowBanner() {
    if (auto* ads = adsController.Get()) ads->ShowBanner();
}

void MasterControl::HideBanner() {
    if (auto* ads = adsController.Get()) ads->HideBanner();
}

void MasterControl::OpenURL(const std::string& link) {
    if (!engine::Device::Urls().OpenText(link))
        engine::Log::Warning("MasterControl: not a link that may be opened: ", link);
}

bool MasterControl::CheckAppInstallation(const std::string& bundleId) {
    // The desktop has no installed phone apps to ask about.
    (void)bundleId;
    return false;
}

void MasterControl::OnRewardedAd() {
    // Taken out first: the reward may ask for the next ad.
    RewardCallback callback = std::move(rewardCallBack);
    // A moved-from std::function has an unspecified value, so it is emptied explicitly. A second
    // report for the same request then finds nothing to call.
    rewardCallBack = nullptr;
    if (callback) callback(true);
}

// Calls a copy, so a callback that makes a new request can replace rewardCallBack while it is
// still running.
void MasterControl::OnFail() {
    // The request stays stored: the waiting panel's retry asks again with it.
    if (RewardCallback callback = rewardCallBack) callback(false);
}

void MasterControl::OnApplicationFocus(bool focus) {
    (void)focus; // the resume interstitial follows the remote "focusAd" switch, not read yet
}

void MasterControl::RequestRewardedAd(RewardCallback callback) {
    if (MasterControl* hub = Instance.Get()) {
        // The callback is moved only on this path, which returns, so the failure path below still
        // holds it intact.
        hub->ShowRewardedAd(std::move(callback));
        return;
    }
    engine::Log::Warning("MasterControl: no ad hub; the rewarded ad fails");
    if (callback) callback(false);
}

bool MasterControl::RequestInterstitialAd() {
    MasterControl* hub = Instance.Get();
    return hub && hub->ShowInterstitialAd(nullptr);
}

} // namespace game

#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Singleton.h"

#include <functional>
#include <string>
#include <vector>

namespace game {

class FireBaseManager;
class MasterAdsController;

// The monetization hub every ad request goes through. It holds at most one pending rewarded
// request; a newer request replaces it.
class MasterControl : public engine::Component, public engine::FirstWinsSingleton<MasterControl> {
public:
    using RewardCallback = std::function<void(bool earned)>;

    engine::Ref<MasterAdsController> adsController;
    engine::Ref<FireBaseManager> firebaseManager;
    bool isInit = false;
    bool isConnected = false;
    RewardCallback rewardCallBack;
    std::vector<std::string> timeServer;

    static void Describe(engine::ComponentTypeBuilder<MasterControl>& b);

    void Awake() override;
    void Start() override;
    void OnDestroy() override;
    void OnApplicationFocus(bool focus) override;

    void Init();
    // `callback(true)` when the reward was earned, `callback(false)` when no ad could be
    // loaded; nothing when the player closed the ad early or there is no connection.
    void ShowRewardedAd(RewardCallback callback);
    // True when the pacing let an interstitial through (shown, or a load started).
    // `after` runs once the ad is over.
    bool ShowInterstitialAd(std::function<void()> after = {});
    void ShowBanner();
    void HideBanner();
    void OpenURL(const std::string& link);
    bool CheckAppInstallation(const std::string& bundleId);
    void OnRewardedAd();
    void OnFail();
    void CheckInternet() {}
    void ToStore() {}

    // ShowRewardedAd through Instance; without a hub (logged) the request fails at once, so the
    // caller is never left waiting.
    static void RequestRewardedAd(RewardCallback callback);
    // ShowInterstitialAd through Instance; false without a hub.
    static bool RequestInterstitialAd();

private:
    template <typename E> void HearAdRequest();
};

} // namespace game

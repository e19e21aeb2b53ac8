#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

#include <functional>
#include <string>
#include <vector>

namespace game {

class IAdsController;
class MasterControl;

// Ad pacing: decides when an interstitial may interrupt the player (progress, levels started
// since the last ad, time since it) and carries rewarded and interstitial requests to the
// adapters among its children. Adapter reports arrive as flags and are acted on in Update and
// FixedUpdate, on the main thread.
class MasterAdsController : public engine::Component {
public:
    engine::Ref<MasterControl> masterControl;
    std::vector<IAdsController*> adsControllers;
    IAdsController* currentLoadedBannerCtr = nullptr;
    IAdsController* currentLoadedInterstitialCtr = nullptr;
    IAdsController* currentLoadedRewardCtr = nullptr;
    bool showBanner = false;
    bool showInterstitial = false;
    bool showReward = false;
    bool canShow = false;
    // Called once the interstitial is over (a panel that waits for it); may be empty.
    std::function<void()> afterAd;
    bool chk = false;
    bool chk2 = false;
    bool isInit = false;
    float rewardedAdWaitTime = 0;
    bool isReward = false;
    int countGame = 0;
    std::vector<int> adSetting_level_list;
    std::vector<int> adSetting_play_list;
    std::vector<int> adSetting_time_normal_list;
    int adSetting_time_reward = 30;
    float interstitialTimer = 0;
    // Seconds a rewarded request waits for an ad before the waiting panel offers a retry.
    float rewardWaitLimit = 3;

    static void Describe(engine::ComponentTypeBuilder<MasterAdsController>& b);

    void Update() override;
    void FixedUpdate() override;
    void OnDestroy() override;

    void Init();
    // Reads the pacing rules from the preferences; bad entries are logged and read as none.
    void LoadRule();
    bool isAllowShowInter(bool overwrite);
    bool ShowInterstitial(std::function<void()> after = {});
    void InterstitialCallback(bool shown);
    void LoadInterstitial();
    bool IsInterstitialReady();
    void ShowRewardedVideo();
    void LoadRewardedVideo();
    void OnRewarded();
    void OnFail();
    void SetRewardUser();
    void ResetCountGame();
    bool ShowBanner();
    void HideBanner();
    void LoadBanner();
    void OnInitComnpleted();
    void SetOnTop(const std::string& adNetworkName);

    // The player stopped waiting for a rewarded ad: one that loads later is not shown.
    void CancelRewardedWait();
    // The level set-up counts a level start.
    void CountGame() { ++countGame; }
    // Adapters leaving (destroyed) drop out of the chain.
    void Forget(IAdsController* adapter);

private:
    void Chain();
    bool initCompleted = false;
};

} // namespace game

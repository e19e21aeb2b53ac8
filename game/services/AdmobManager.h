#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/services/IAdsController.h"
#include "game/services/MasterAdsController.h"

#include <atomic>
#include <memory>
#include <string>

namespace engine {
struct AdEvent;
}

namespace game {

// The ad adapter over the platform's ad network client (on the desktop, the simulated one).
// The network reports on its own thread; every report is handed to the main thread before it
// touches the pacing controller.
class AdmobManager : public engine::Component, public IAdsController {
public:
    engine::Ref<MasterAdsController> masterAdsController;
    IAdsController* next = nullptr;
    std::string appId, bannerID, interID, rewardID, nativeID;
    std::string appId_IOS, bannerID_IOS, interID_IOS, rewardID_IOS, nativeID_IOS;
    std::string appId_TEST, bannerID_TEST, interID_TEST, rewardID_TEST;
    bool active = true;
    bool isTest = false;
    bool isPause = false;
    bool isDestroyed = false;
    bool isOnReward = false;

    static void Describe(engine::ComponentTypeBuilder<AdmobManager>& b);

    void Update() override;
    void OnDestroy() override;
    void OnApplicationPause(bool paused) override;

    static bool HasInternet();

    void Init(MasterAdsController* ctr, std::function<void()> done) override;
    void LoadBanner() override;
    bool ShowBanner() override;
    void HideBanner() override;
    void LoadInterstitial() override;
    bool ShowInterstitial() override;
    void LoadInterstitialEvents() override {}
    bool IsInterstitialReady() override;
    void LoadRewardedVideo() override;
    bool ShowRewardedVideo() override;
    void OnRewarded() override;
    void SetNext(IAdsController* ctr) override { next = ctr; }
    const char* NetworkName() const override { return "admob"; }

private:
    bool CanCall(const char* what) const;
    void Handle(const engine::AdEvent& event);
    std::shared_ptr<std::atomic<bool>> alive;
};

} // namespace game

#pragma once

#include <functional>

namespace game {

class MasterAdsController;

// One ad network adapter in the pacing controller's chain. The first adapter does all the
// loading. An adapter reports back: it sets the controller's currentLoaded...Ctr to itself
// when an ad of that format has loaded, calls InterstitialCallback(true) when an interstitial
// was shown and closed and InterstitialCallback(false) when one failed to load or show,
// OnRewarded() on the main thread when a reward was earned, OnFail() when a rewarded ad
// failed to load.
class IAdsController {
public:
    virtual ~IAdsController() = default;

    virtual void Init(MasterAdsController* ctr, std::function<void()> done) = 0;
    virtual void LoadBanner() = 0;
    virtual bool ShowBanner() = 0;
    virtual void HideBanner() = 0;
    virtual void LoadInterstitial() = 0;
    virtual bool ShowInterstitial() = 0;
    virtual void LoadInterstitialEvents() = 0;
    virtual bool IsInterstitialReady() = 0;
    virtual void LoadRewardedVideo() = 0;
    virtual bool ShowRewardedVideo() = 0;
    virtual void OnRewarded() = 0;
    virtual void LoadNativeAd() {}
    virtual void ShowNativeAd() {}
    virtual void HideNativeAd() {}
    virtual void SetNext(IAdsController* next) = 0;
    // What SetOnTop matches.
    virtual const char* NetworkName() const = 0;
};

} // namespace game

#pragma once

#include <functional>
#include <string>
#include <vector>

namespace engine {

enum class AdFormat { Banner, Interstitial, Rewarded };
enum class AdEventType { Loaded, FailedToLoad, Opened, Closed, RewardEarned };

const char* AdFormatName(AdFormat format);
const char* AdEventTypeName(AdEventType type);

struct AdReward {
    std::string type = "Reward";
    int amount = 1;
};

// One report of the ad network. `message` says why a load failed.
struct AdEvent {
    AdFormat format = AdFormat::Interstitial;
    AdEventType type = AdEventType::Loaded;
    std::string message;
    AdReward reward;
};

// A mediation adapter's state after initialisation.
struct AdAdapterStatus {
    std::string name;
    bool ready = false;
};

// The ad network client the game's ad adapter drives. Like a real client it reports on a
// thread of its own: listeners and completions must only set flags or post work to the main
// thread (MainThread::Post). Calls are made from the main thread. One ad of each format at a
// time: loading again replaces it, and a full-screen ad is used once.
class AdNetwork {
public:
    using Listener = std::function<void(const AdEvent&)>;
    using InitDone = std::function<void(const std::vector<AdAdapterStatus>&)>;

    virtual ~AdNetwork() = default;

    virtual void Initialize(InitDone done) = 0;
    virtual void SetListener(Listener listener) = 0;
    // Starts loading; Loaded or FailedToLoad follows. A banner sits at the bottom of the screen.
    virtual void Load(AdFormat format, const std::string& unitId) = 0;
    virtual bool IsLoaded(AdFormat format) const = 0;
    // Shows a loaded ad: Opened, then for a rewarded ad watched to the end RewardEarned, then
    // Closed. False when none is loaded (or another full-screen ad is showing).
    virtual bool Show(AdFormat format) = 0;
    // Banners: off the screen, still loaded.
    virtual void Hide(AdFormat format) = 0;
    virtual void Destroy(AdFormat format) = 0;
};

} // namespace engine

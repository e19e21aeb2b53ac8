#pragma once

#include "engine/core/Vector2.h"
#include "engine/services/AdNetwork.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string_view>

namespace engine {

class DrawList;

struct SimulatedAdSettings {
    float fillRate = 1; // share of loads that get an ad
    float loadSeconds = 0.5f;
    float interstitialSeconds = 5;
    float interstitialCloseAfter = 3; // its close button shows then
    float rewardedSeconds = 10;       // watched this long, it earns
    // The ad ends by itself when its time is up (headless runs); otherwise its close button
    // waits for the player.
    bool autoClose = true;
    uint64_t seed = 1;

    // "fill": every load fills quickly; "nofill": every load fails; "slow": loads take 5 s
    // (longer than the game waits). Nothing for another text (logged).
    static std::optional<SimulatedAdSettings> FromMode(std::string_view mode);
};

// The desktop's ad network: ads that load after a delay (or fail to), and a full-screen ad on
// show, drawn over everything with a countdown and a close button. A rewarded ad earns only
// when watched to its end; closing it early reports Closed alone. Time runs on the unscaled
// clock, so an ad plays on while the game stands at time scale 0. Reports come from the
// service thread (ServiceDispatcher); the draws and the countdown run in the frame.
class SimulatedAdNetwork : public AdNetwork {
public:
    explicit SimulatedAdNetwork(SimulatedAdSettings settings = {});
    ~SimulatedAdNetwork() override;
    SimulatedAdNetwork(const SimulatedAdNetwork&) = delete;
    SimulatedAdNetwork& operator=(const SimulatedAdNetwork&) = delete;

    void Initialize(InitDone done) override;
    void SetListener(Listener listener) override;
    void Load(AdFormat format, const std::string& unitId) override;
    bool IsLoaded(AdFormat format) const override;
    bool Show(AdFormat format) override;
    void Hide(AdFormat format) override;
    void Destroy(AdFormat format) override;

    void SetSettings(const SimulatedAdSettings& settings);
    SimulatedAdSettings Settings() const;

    // The full-screen ad on show, if any.
    bool IsShowing() const;
    std::optional<AdFormat> Showing() const;
    float SecondsLeft() const;
    bool CanClose() const;
    bool BannerVisible() const;
    // The close button: false while it is not offered yet.
    bool Close();
    // A press anywhere while a full-screen ad shows belongs to the ad (true); a press on its
    // close button closes it. Screen pixels, as pointer events give them.
    bool HandlePress(Vector2 screenPixel);
    // The back key closes the ad when its close button shows; it is taken either way.
    bool HandleBack();

    struct Core; // shared with the frame hooks and the reports in flight

private:
    void Report(const AdEvent& event, double delay = 0);
    std::shared_ptr<Core> core;
};

} // namespace engine

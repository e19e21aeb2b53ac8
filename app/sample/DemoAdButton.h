#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

#include <string>

namespace engine {
class CanvasGroup;
class Text;
struct AdEvent;
} // namespace engine

namespace app {

// The demo's rewarded-ad button: loads a rewarded ad from the ad network, shows it once it has
// loaded, and writes how it ended ("reward earned" or "closed early") into `result`. While the
// full-screen ad shows, the screen's presses and the back key go to the ad (its close button)
// and `blockWhileShowing` keeps the demo's own buttons from taking them.
class DemoAdButton : public engine::Component {
public:
    engine::Ref<engine::Text> result;
    engine::Ref<engine::CanvasGroup> blockWhileShowing;
    std::string unitId = "demo-rewarded";

    static void Describe(engine::ComponentTypeBuilder<DemoAdButton>& b);

    void ShowRewarded();

    void Start() override;
    void Update() override;

    // How the last ad ended; empty until one has.
    const std::string& Outcome() const { return outcome; }

private:
    void Handle(const engine::AdEvent& event);
    void SetResult(const std::string& text);
    void Block(bool block);

    bool waitingToShow = false;
    bool earned = false;
    bool showing = false;
    int shownSeconds = -1;
    std::string outcome;
};

} // namespace app

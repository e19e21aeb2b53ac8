#pragma once

#include "engine/core/Ref.h"
#include "engine/core/Singleton.h"
#include "engine/core/Vector3.h"
#include "game/ui/Panel.h"

namespace engine {
class GameObject;
class Text;
class Transform;
} // namespace engine

namespace game {

// The wait for a rewarded ad: a spinner until an ad has loaded (then it closes), or, when none
// came in time, a message with retry and close.
class AdProgressPanel : public Panel, public engine::LastWinsSingleton<AdProgressPanel> {
public:
    engine::Ref<engine::GameObject> closeXBtn;
    engine::Ref<engine::GameObject> closeBtn;
    engine::Ref<engine::GameObject> retryBtn;
    engine::Ref<engine::Text> messageText;
    engine::Ref<engine::Transform> loading;
    bool isLoading = false;
    engine::Vector3 axis{0, 0, 1};

    static void Describe(engine::ComponentTypeBuilder<AdProgressPanel>& b);

    void SetUp();
    void OnFail();
    void Retry();
    void Hide() override;
    void PostInit() override;
    void Update() override;

private:
    // Waiting (spinner, the corner close) or failed (close and retry), with its message.
    void ShowState(bool waiting, const char* message);

    bool adArrived = false; // closing because the ad is ready
    bool listening = false;
};

} // namespace game

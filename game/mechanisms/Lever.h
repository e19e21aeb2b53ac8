#pragma once

#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Sequence.h"
#include "game/base/ColorType.h"
#include "game/player/ITriggerRemote.h"

#include <cstdint>
#include <vector>

namespace engine {
class Collider2D;
class Transform;
} // namespace engine

namespace game {

class LeverScreen;
class LeverTarget;

// A wall lever worked from the controls' context button: pulling it switches the security
// cameras of its colour under the same parent; pushing it back returns them.
class Lever : public engine::Component, public ITriggerRemote {
public:
    ColorType type = ColorType::Red;
    engine::Ref<engine::Transform> buttonTransform;
    std::vector<engine::Ref<LeverTarget>> triggerListenners;
    uint32_t playerMask = 0;
    engine::AudioClipPtr onSFX;
    engine::AudioClipPtr offSFX;
    int lastDir = 0;
    engine::Ref<LeverScreen> leverScreen;
    bool isTriggered = false;
    int direction = 0;

    // How long the handle swings, and how far toward its target it moves each frame.
    static constexpr float kSwingTime = 0.15f;
    static constexpr float kSwingStep = 0.15f;

    static void Describe(engine::ComponentTypeBuilder<Lever>& b);

    void Start() override;
    void OnTriggerEnter2D(engine::Collider2D& other) override;
    void OnTriggerExit2D(engine::Collider2D& other) override;

    void CallTriggerEvent() override;
    // True while the cameras are in their default state (the remote shows its on colour).
    bool IsTriggered() override { return !isTriggered; }
    std::shared_ptr<const engine::Sprite> GetRemoteSprite() override { return nullptr; }

private:
    engine::Sequence DoTrigger();
};

} // namespace game

#pragma once

#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Sequence.h"
#include "game/base/ColorType.h"
#include "game/mechanisms/ColorMarked.h"

#include <vector>

namespace engine {
class BoxCollider2D;
class ParticleSystem;
class SpriteRenderer;
} // namespace engine

namespace game {

class TriggerableObject;

// A target crystal (its collider tagged "Crystal"). While a crystal's beam rests on it, it is
// lit and holds on the switchable objects of its colour under the same parent; its glow fades
// in and out as it is lit and released.
class CrystalReceiver : public engine::Component, public ColorMarked {
public:
    ColorType type = ColorType::Red;
    engine::AudioClipPtr pressSFX;
    engine::AudioClipPtr releaseSFX;
    engine::Ref<engine::SpriteRenderer> lightSR;
    engine::Ref<engine::ParticleSystem> ps;

    engine::Ref<engine::BoxCollider2D> bc;
    std::vector<engine::Ref<TriggerableObject>> triggerListenners;
    bool isTriggered = false;
    // Game time of the last press or release sound.
    double lastTime = -1;

    // Press and release sounds closer together than this are dropped.
    static constexpr double kSoundGap = 0.1;

    static void Describe(engine::ComponentTypeBuilder<CrystalReceiver>& b);

    void Start() override;

    // Lit by a beam; ignored when already lit or inactive.
    void OnTrigger();
    // The beam left; ignored when not lit or inactive.
    void OnTriggerExit();

    float GlowAlpha() const;
    ColorType MarkedColor() const override { return type; }

private:
    engine::Sequence DoTrigger();
    engine::Sequence DoRelease();
    void SetGlow(float alpha);
    void PlaySound(const engine::AudioClipPtr& clip);

    engine::SequenceHandle glow;
};

} // namespace game

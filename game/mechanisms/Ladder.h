#pragma once

#include "engine/audio/AudioClip.h"
#include "engine/core/Ref.h"
#include "engine/core/Sequence.h"
#include "engine/core/Vector2.h"
#include "game/mechanisms/TriggerableObject.h"
#include "game/player/HeroContact.h"

#include <cstdint>

namespace engine {
class BoxCollider2D;
class SpriteRenderer;
class Transform;
} // namespace engine

namespace game {

// A retractable ladder hanging down from its origin (a ledge's edge), driven by the switches of
// its colour. Held, it grows until its foot (`checkPoint`) nears the ground; let go, it shrinks
// back to its resting length. Heroes climb it only while `canTrigger` is set, and its climbing
// area is switched off whenever it is not fully out, so a hero on it drops off.
class Ladder : public TriggerableObject, public HeroContact {
public:
    // How far below the foot the ground probe looks: a ladder never grows longer than its
    // resting length plus this.
    static constexpr float kProbeLength = 20;

    engine::Ref<engine::SpriteRenderer> ladderSprite;
    engine::Ref<engine::BoxCollider2D> boxCol;
    engine::Ref<engine::Transform> checkPoint;
    float speed = 4;
    // The behaviours are inverted: extended at rest, retracted while held.
    bool isActive = false;
    uint32_t groundMask = 0;
    float stopDistance = 0.05f;
    engine::AudioClipPtr slideSFX;

    engine::Vector2 ladderSize;
    engine::Vector2 boxSize;
    float startHeight = 0;
    bool canTrigger = false;
    bool isCalled = false;
    bool isCalling = false;

    static void Describe(engine::ComponentTypeBuilder<Ladder>& b);

    // Trigger "Ladder": a hero, alive or not, may climb it while it can be triggered.
    bool ReactsTo(std::string_view tag) const override { return tag == "Ladder"; }
    void OnHeroEnter(PlayerController& hero, engine::Collider2D& area) override;

    bool IsActive(bool = false) override { return isActive; }
    bool IsFan() override { return false; }
    bool IsInverted() const override { return isActive; }
    void Start() override;
    // Extends (unless an extension is running); the first extension of this ladder flies the
    // camera along while the camera lessons are on.
    void SwitchOn() override;
    // Retracts from wherever it is.
    void SwitchOff() override;

    // One resizing step: the ladder's length becomes `length`.
    void Resize(float length);
    // Distance from the foot to the ground below it, or infinity when the probe finds none.
    float GroundDistance() const;
    // The middle of the ladder, where the camera lesson looks.
    engine::Vector2 Middle() const;

private:
    engine::Sequence DoActive();
    engine::Sequence DoActiveFirst();
    engine::Sequence DoRelease();
    // One growth step of `dt` seconds; false once the foot is close enough to the ground (or
    // the ladder is as long as the probe can see).
    bool Grow(float dt);
    void Extended();
    void PlaySlide();

    engine::SequenceHandle sequence;
    // The first-extension lesson holds the controls off until it ends.
    bool isTutorial = false;
};

} // namespace game

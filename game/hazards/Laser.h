#pragma once

#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Sequence.h"
#include "engine/physics/RaycastHit2D.h"

#include <cstdint>

namespace engine {
class GameObject;
class LineRenderer;
class SpriteRenderer;
class Transform;
} // namespace engine

namespace game {

class PlayerController;

// A deadly beam that switches itself on and off in a fixed rhythm. It flickers as it comes on
// and as it goes off, and is lethal through both: any hero it reaches dies. After a kill it
// passes through heroes (on to the wall behind) until its victim is back and its on time is
// over, so it kills one hero at a time.
class Laser : public engine::Component {
public:
    // What the beam stops at, heroes included.
    uint32_t mask = 0;
    // The same without the heroes: used while it holds a victim.
    uint32_t ignoreHero = 0;
    // The layers whose hit means a hero.
    uint32_t hero = 0;
    // The emitter: the beam leaves from its position along its up axis.
    engine::Ref<engine::Transform> direction;
    float timeON = 2;
    float timeOFF = 2;
    // Before the first turn-on.
    float timeDelay = 0;
    engine::Ref<engine::LineRenderer> line;
    // The glow shown only while the beam is fully on.
    engine::Ref<engine::GameObject> laserON;
    engine::Ref<engine::Transform> startPoint;
    // The marker at the beam's end.
    engine::Ref<engine::Transform> laserPoint;
    // The hum of the beam coming on, heard while the beam is on screen.
    engine::AudioClipPtr onSFX;

    engine::RaycastHit2D hit;
    // Lethal and traced this frame.
    bool isActive = false;
    // Passing through heroes (after a kill).
    bool isIgnore = false;
    engine::Ref<PlayerController> target;

    static constexpr float kRayLength = 99;
    // The flicker's phase steps a quarter of pi a frame up to 6 pi: 24 frames.
    static constexpr int kFlickerFrames = 24;
    // After the kill, before the beam lets heroes through.
    static constexpr float kIgnoreAfter = 0.2f;

    static void Describe(engine::ComponentTypeBuilder<Laser>& b);

    void Start() override;
    void Update() override;

    // The beam's alpha now (both ends share it).
    float Alpha() const;
    // Casts the beam once: moves its end and takes a hero it reaches as its target.
    void Trace();

private:
    // Shows the beam from its start point and starts the turn-on.
    void TurnOn();
    engine::Sequence DoDelay();
    engine::Sequence DoTurnOn();
    engine::Sequence DoTurnOff();
    engine::Sequence DoAttack();
    void SetAlpha(float alpha);

    // The emitter's look: whether the laser is on screen, even while its beam is dark.
    engine::Ref<engine::SpriteRenderer> housing;
    engine::SequenceHandle cycle;
    engine::SequenceHandle attack;
};

} // namespace game

/*
 * Runs a ladder that lengthens downwards until its foot nears the ground and shortens again on
 * release. SwitchOn, unless an extension is running, and SwitchOff stop the sequence in progress
 * before starting another, so two never fight over the length. Extending goes through Grow, which
 * calls Resize and then probes with GroundDistance; DoRelease calls Resize directly. Extended
 * enables the climbing box and sets `canTrigger`, which OnHeroEnter checks, while DoRelease turns
 * both off before the ladder shrinks.
 */
#include "game/mechanisms/Ladder.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/render/SpriteRenderer.h"
#include "game/base/LevelInPlay.h"
#include "game/base/PrefInfo.h"
#include "game/fx/SoundManager.h"
#include "game/player/CameraShake.h"
#include "game/player/OnScreenKeyHandler.h"
#include "game/player/PlayerController.h"

#include <algorithm>

namespace game {

namespace {
constexpr float kDefaultSpeed = 4;
// The camera looks a little above the ladder's middle.
constexpr float kMiddleRaise = 0.23f;
} // namespace

void Ladder::Describe(engine::ComponentTypeBuilder<Ladder>& b) {
    b.Inherit<TriggerableObject>();
    ENGINE_FIELDS(b, ladderSprite, boxCol, checkPoint, speed, isActive, groundMask, stopDistance,
                  slideSFX, canTrigger);
    // Set as it runs; a clone of a live one carries it over.
    ENGINE_STATE(b, ladderSize, boxSize, startHeight, isCalled, isCalling);
}

void Ladder::Start() {
    // Written as a negated test so that NaN is caught too. With a speed of zero or less the length
    // would never reach its limit, and the loop below for an inverted ladder might never end.
    if (!(speed > 0)) {
        engine::Log::Warning("Ladder ", gameObject->name, ": speed ", speed, " is not positive; ",
                             kDefaultSpeed, " used");
        speed = kDefaultSpeed;
    }
    if (!(stopDistance >= 0)) stopDistance = 0;
    if (auto* box = boxCol.Get()) boxSize = box->Size();
    if (auto* sprite = ladderSprite.Get()) ladderSize = sprite->size;
    startHeight = std::max(0.0f, ladderSize.y);
    if (auto* box = boxCol.Get()) box->SetEnabled(false);
    canTrigger = false;
    // An inverted ladder rests extended: it is out before the first frame is drawn.
    if (isActive) {
        // Each pass adds speed / 60, about 0.067 at speed 4, and Grow caps the length at
        // `startHeight` + 20, so at that speed this ends after about 300 passes even with no
        // ground below.
        while (Grow(1.0f / 60)) {
        }
        Extended();
    }
}

void Ladder::Resize(float length) {
    ladderSize.y = length;
    boxSize.y = length;
    if (auto* sprite = ladderSprite.Get()) sprite->size = {ladderSize.x, length};
    if (auto* box = boxCol.Get()) {
        box->SetSize({boxSize.x, length});
        // The origin is the ladder's top, so a length of 3 puts the box's centre at -1.5 and the
        // box spans 0 to -3.
        box->SetOffset({0, -length / 2});
    }
    if (auto* foot = checkPoint.Get()) foot->SetLocalPosition({0, -length, 0});
}

float Ladder::GroundDistance() const {
    auto* foot = checkPoint.Get();
    // Zero counts as touching the ground, so a ladder without a foot stops after one growth step.
    if (!foot) return 0;
    engine::Vector3 down = foot->Up() * -1.0f;
    engine::RaycastHit2D hit = engine::Physics2D::Raycast(foot->Position().XY(), {down.x, down.y},
                                                          kProbeLength, groundMask, false);
    return hit ? hit.distance : engine::Physics2D::kInfinity;
}

engine::Vector2 Ladder::Middle() const {
    engine::Vector2 p = checkPoint ? checkPoint->Position().XY() : transform->Position().XY();
    return {p.x, p.y + ladderSize.y * 0.5f + kMiddleRaise};
}

bool Ladder::Grow(float dt) {
    // Without ground in reach the ladder would grow for ever: it stops where the probe ends.
    float longest = startHeight + kProbeLength;
    float length = std::min(ladderSize.y + speed * dt, longest);
    Resize(length);
    if (length >= longest) return false;
    return GroundDistance() > stopDistance;
}

void Ladder::Extended() {
    if (auto* box = boxCol.Get()) box->SetEnabled(true);
    canTrigger = true;
    isCalling = false;
}

void Ladder::PlaySlide() {
    if (!slideSFX) return;
    if (auto* sound = SoundManager::Instance.Get()) sound->PlaySFX(slideSFX, 1, 0);
}

void Ladder::SwitchOn() {
    if (isCalling) return;
    StopSequence(sequence);
    engine::Log::Debug("LADDER EXTEND ", gameObject->name);
    PlaySlide();
    // `isCalled` is set only when the camera lesson starts, so extensions made while lessons are
    // off do not use it up.
    if (isCalled || PrefInfo::Get_MoveCam() != 1) {
        sequence = StartSequence(DoActive());
    } else {
        isCalled = true;
        sequence = StartSequence(DoActiveFirst());
    }
}

void Ladder::SwitchOff() {
    StopSequence(sequence);
    engine::Log::Debug("LADDER RETRACT ", gameObject->name);
    // Cut short, the camera lesson must still hand the controls back.
    if (isTutorial) {
        isTutorial = false;
        if (auto* cam = CameraShake::Instance.Get()) cam->LadderTutFinished();
    }
    PlaySlide();
    sequence = StartSequence(DoRelease());
}

engine::Sequence Ladder::DoActive() {
    isCalling = true;
    while (Grow(engine::Time::DeltaTime()))
        co_await engine::NextFrame{};
    Extended();
}

engine::Sequence Ladder::DoActiveFirst() {
    isCalling = true;
    isTutorial = true;
    if (auto* cam = CameraShake::Instance.Get()) cam->LadderTut(Middle());
    co_await engine::WaitSeconds(0.5f);
    while (Grow(engine::Time::DeltaTime())) {
        if (auto* cam = CameraShake::Instance.Get()) cam->FollowLadder(Middle());
        co_await engine::NextFrame{};
    }
    // The last Grow returns false and skips the loop body, so the camera is brought to the final
    // length here.
    if (auto* cam = CameraShake::Instance.Get()) cam->FollowLadder(Middle());
    co_await engine::WaitSeconds(0.2f);
    // Cleared before the wait further down, so a SwitchOff during that wait does not hand the
    // controls back a second time.
    isTutorial = false;
    if (auto* cam = CameraShake::Instance.Get()) cam->LadderTutFinished();
    Extended();
    co_await engine::WaitSeconds(0.3f);
    int level = LevelInPlay::level;
    int abTest = PrefInfo::Get_LevelABTest();
    if (PrefInfo::kSwitchTut3.Get() == 0 &&
        ((abTest == 0 && level == 6) || (abTest == 1 && level == 3))) {
        if (auto* keys = OnScreenKeyHandler::Instance.Get()) keys->ShowSwitchTut2();
        PrefInfo::kSwitchTut3.Set(1);
    }
}

engine::Sequence Ladder::DoRelease() {
    canTrigger = false;
    // A hero on the ladder leaves it (the area reports its exits at once).
    if (auto* box = boxCol.Get()) box->SetEnabled(false);
    // An extension cut short leaves this set, and SwitchOn would then turn down every later call.
    isCalling = false;
    while (ladderSize.y > startHeight) {
        // The clamp keeps a long frame from shrinking the ladder past its resting length.
        Resize(std::max(startHeight, ladderSize.y - speed * engine::Time::DeltaTime()));
        if (ladderSize.y <= startHeight) break;
        co_await engine::NextFrame{};
    }
}

void Ladder::OnHeroEnter(PlayerController& hero, engine::Collider2D& area) {
    if (canTrigger) hero.EnterLadder(area);
}

} // namespace game

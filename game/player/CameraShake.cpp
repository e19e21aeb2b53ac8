/*
 * Drives the view through three separate things: the rig's transform for following, panning and
 * tutorial flights, the cameras' own local positions for shakes, and their orthographic size for
 * zooms. The level bounds feed both the position clamps and the zoom-in limits. Zooms and timed
 * tutorials run as sequences with a handle each, so one can be stopped without the other, while
 * isShowTut holds back Follow and the shake. Restore opens the bounds wide, so a level's
 * RegisterBound has to come after it.
 */
#include "game/player/CameraShake.h"

#include "engine/anim/Tweens.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Mathf.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "game/player/OnScreenKeyHandler.h"
#include "game/player/PlayerManager.h"

#include <algorithm>
#include <cmath>

namespace game {

namespace {
// Screen ratios this close to 3:4 get a fixed view size, so tablets see the level as designed.
constexpr float kTabletSize = 6.31f;
constexpr float kTabletBandHigh = 0.77f;
constexpr float kStartBandLow = 0.73f;
// The lower start of this band matters for a ratio such as 0.7: Restore gives it the fixed size,
// while Start still computes one from sceneWidth.
constexpr float kRestoreBandLow = 0.65f;
// A zoom step moves this fraction of the way to the target size each physics step, and ends
// this close to it.
constexpr float kZoomFactor = 0.05f;
constexpr float kZoomDone = 0.05f;
// How close to the level's width or height a view counts as filling it.
constexpr float kFitSlack = 0.02f;
// The lowest the level's bottom bound may sit above: heroes fall below the ground outline.
constexpr float kLowestBottom = -5;
constexpr float kMovePan = 50;
constexpr float kMoveFactor = 0.23f;
constexpr float kValidFactor = 0.2f;
constexpr float kSettleFactor = 0.5f;
constexpr float kSettled = 1e-4f;
} // namespace

void CameraShake::Describe(engine::ComponentTypeBuilder<CameraShake>& b) {
    ENGINE_FIELDS(b, cams, sceneWidth, timeMove, timeDelay, defaultSize, choiceCenter, choiceSize);
    ENGINE_METHODS(b, Restore, ZoomOut, LadderTutFinished, SetActiveSecondCamera);
}

void CameraShake::Awake() {
    // Set at creation too, so a level's ground finds the rig whatever runs first.
    ClaimInstance(this);
}

void CameraShake::Start() {
    cameras.clear();
    for (const auto& cam : cams) {
        engine::GameObject* object = cam.Get();
        engine::Camera* camera = object ? object->GetComponent<engine::Camera>() : nullptr;
        if (!camera) {
            engine::Log::Warning("CameraShake: a camera entry without a camera");
            // A skipped entry moves later ones down, so an index into cameras need not match the
            // same index in cams.
            continue;
        }
        cameras.emplace_back(camera);
    }
    if (cameras.empty()) engine::Log::Warning("CameraShake on ", gameObject->name, ": no cameras");
    ClaimInstance(this);
    if (engine::GameObject* first = cams.empty() ? nullptr : cams[0].Get())
        defaultPos = first->transform->LocalPosition();
    ratio = engine::Screen::Ratio();
    // Overwrites the configured defaultSize, which survives only as ViewSize's fallback when the
    // screen reports no size.
    defaultSize = ViewSize(kStartBandLow);
    if (engine::Camera* main = cameras.empty() ? nullptr : cameras[0].Get())
        main->orthographicSize = defaultSize;
}

void CameraShake::OnDestroy() {
    ReleaseInstance(this);
}

float CameraShake::ViewSize(float bandLow) const {
    int width = engine::Screen::Width(), height = engine::Screen::Height();
    if (width <= 0 || height <= 0) {
        engine::Log::Warning("CameraShake: no screen size, view size ", defaultSize);
        return defaultSize;
    }
    float screenRatio = float(width) / float(height);
    if (screenRatio >= bandLow && screenRatio <= kTabletBandHigh) return kTabletSize;
    // Half the height that goes with sceneWidth: 5 units on a 1080 by 1920 screen give 5 / 1080 *
    // 0.5 * 1920, about 4.44.
    return sceneWidth / float(width) * 0.5f * float(height);
}

float CameraShake::Size() const {
    engine::Camera* main = cameras.empty() ? nullptr : cameras[0].Get();
    return main ? main->orthographicSize : defaultSize;
}

void CameraShake::SetSizeAll(float size) {
    for (const auto& camera : cameras)
        if (engine::Camera* c = camera.Get()) c->orthographicSize = size;
}

void CameraShake::StopCameraSequences() {
    StopSequence(zoomSequence);
    // A zoom-in cut short is over too: the rig may not keep snapping as if it still ran.
    isZoomIn = false;
}

bool CameraShake::BeginTutorial(engine::Vector2 pos) {
    // The false return keeps CamWarningTut from starting a second timed end for a tutorial already
    // running.
    if (isShowTut) return false;
    isShowTut = true;
    if (OnScreenKeyHandler* keys = OnScreenKeyHandler::Instance.Get()) keys->MoveCam();
    posBack = transform->Position().XY();
    if (engine::Tweens* tweens = engine::Tweens::Get())
        flight = tweens->Move(transform, engine::Vector3(pos.x, pos.y, 0), timeMove);
    return true;
}

void CameraShake::EndTutorial() {
    isShowTut = false;
    PlayerManager::GiveControlsBack();
}

void CameraShake::StopTutorial() {
    flight.Kill();
    // Read before the stop, since a stopped sequence no longer shows that a timed end was due.
    bool pending = tutorialSequence.IsRunning();
    StopSequence(tutorialSequence);
    // Cut short: the ending still runs, or the controls would stay off for good.
    if (pending || isShowTut) EndTutorial();
}

void CameraShake::OnDisable() {
    if (isShowTut) StopTutorial();
}

void CameraShake::Restore() {
    StopCameraSequences();
    // Kills the flight before the rig is placed, or the tween could carry it away from the origin
    // again.
    StopTutorial();
    transform->SetPosition(engine::Vector3(0, 0, 0));
    isShowTut = false;
    // A level without a ground outline of its own must not keep the last level's bounds.
    left = -kOpenBound;
    right = kOpenBound;
    top = kOpenBound;
    bottom = -kOpenBound;
    defaultSize = ViewSize(kRestoreBandLow);
    SetSizeAll(defaultSize);
}

void CameraShake::RegisterBound(float l, float r, float t, float b) {
    left = l;
    right = r;
    top = t;
    // A ground bottom of -2 becomes -5, while -8 stays -8.
    bottom = std::min(b, kLowestBottom);
}

float CameraShake::ViewRatio() const {
    engine::Camera* main = cameras.empty() ? nullptr : cameras[0].Get();
    return main ? main->Aspect() : ratio;
}

float CameraShake::ClampX(float x) const {
    // The half width the main camera really shows, never more than half the level's: a level
    // narrower than the view stays centred.
    float half = std::min(Size() * ViewRatio(), (right - left) / 2);
    return engine::Mathf::Clamp(x, left + half, right - half);
}

engine::Vector2 CameraShake::ClampToBounds(engine::Vector2 target) const {
    float s = Size();
    return {ClampX(target.x), engine::Mathf::Clamp(target.y, bottom + s, top - s)};
}

// Unlike Follow, this ends a running tutorial instead of yielding to it. Each call covers a fifth
// of the remaining way, so a target 10 units off is approached by 2, then 1.6. During a zoom-in it
// jumps the whole way, because the clamped point shifts as the view size changes.
void CameraShake::MoveToValidPoint(engine::Vector3 pos) {
    if (isShowTut) StopTutorial();
    isShowTut = false;
    engine::Vector2 target = ClampToBounds(pos.XY());
    engine::Vector3 from = transform->Position();
    transform->SetPosition(engine::Mathf::Lerp(from, engine::Vector3(target.x, target.y, 0),
                                               isZoomIn ? 1.0f : kValidFactor));
}

void CameraShake::Move(engine::Vector2 delta) {
    engine::Vector3 from = transform->Position();
    // A deflection of 50 aims one unit away, and the call then covers 0.23 of that, so holding the
    // stick pans steadily.
    engine::Vector2 target = ClampToBounds(from.XY() + delta / kMovePan);
    transform->SetPosition(
        engine::Mathf::Lerp(from, engine::Vector3(target.x, target.y, 0), kMoveFactor));
}

// Here speed is the fraction of the remaining distance covered per call, not units per second.
// Only x is held inside the bounds; y follows pos freely.
void CameraShake::Follow(engine::Vector3 pos, float speed) {
    if (isShowTut) return;
    engine::Vector3 from = transform->LocalPosition();
    transform->SetLocalPosition(
        engine::Mathf::Lerp(from, engine::Vector3(ClampX(pos.x), pos.y, 0), speed));
}

// Changes sizes only: pos is merely stored in zoomPos once the zoom finishes, and moving the rig
// is left to the caller.
void CameraShake::ZoomIn(engine::Vector3 pos, float size) {
    // Only zooms give way: a tutorial's pending end must still come.
    StopCameraSequences();
    zoomSequence = StartSequence(DoZoomIn(pos, size));
}

void CameraShake::ZoomOut() {
    StopCameraSequences();
    zoomSequence = StartSequence(DoZoomOut());
}

engine::Sequence CameraShake::DoZoomIn(engine::Vector3 pos, float size) {
    if (cameras.empty()) co_return;
    isZoomIn = true;
    // Each step closes 5% of the gap: from size 5 to 3 the first step gives 4.9, and about 72
    // steps bring it within 0.05.
    while (std::fabs(Size() - size) > kZoomDone) {
        for (const auto& camera : cameras)
            if (engine::Camera* c = camera.Get())
                c->orthographicSize = engine::Mathf::Lerp(c->orthographicSize, size, kZoomFactor);
        float width = right - left, height = top - bottom;
        float s = Size(), r = ViewRatio();
        // The largest half height whose width still fits the level: a level 6 wide at ratio 0.6
        // caps it at 5. A view that fills the level's width or height ends the zoom early.
        float c = std::min(s, width / (2 * r));
        if (2 * c * r >= width - kFitSlack) {
            SetSizeAll(std::min(c, width / (2 * r)));
            break;
        }
        if (2 * s >= height - kFitSlack) {
            SetSizeAll(std::min(c, height / 2));
            break;
        }
        co_await engine::NextPhysicsStep();
    }
    zoomPos = pos.XY();
    isZoomIn = false;
    float width = right - left, height = top - bottom;
    // The limits are applied again because the loop can end, or never start, without reaching
    // them. SetSizeAll then gives every camera the main camera's size, as easing alone leaves
    // cameras with different starting sizes apart.
    float s = Size(), r = ViewRatio();
    float c = std::min(s, width / (2 * r));
    if (2 * c * r >= width - kFitSlack) c = std::min(c, width / (2 * r));
    if (2 * s >= height - kFitSlack) c = std::min(c, height / 2);
    SetSizeAll(c);
}

// Eases back to defaultSize without consulting the bounds and stops within 0.05 of it, with no
// final snap.
engine::Sequence CameraShake::DoZoomOut() {
    if (cameras.empty()) co_return;
    while (std::fabs(Size() - defaultSize) > kZoomDone) {
        for (const auto& camera : cameras)
            if (engine::Camera* c = camera.Get())
                c->orthographicSize =
                    engine::Mathf::Lerp(c->orthographicSize, defaultSize, kZoomFactor);
        co_await engine::NextPhysicsStep();
    }
}

// A new shake replaces the power and remaining time of one still running; they do not add up.
void CameraShake::Shake(float power, float time) {
    shakePower = power;
    shakeTimer = time;
}

void CameraShake::Update() {
    if (isShowTut) return;
    // Offsets pile up from frame to frame, so the cameras wander until the settling below brings
    // them back. Only x and y are disturbed, which keeps each camera's depth.
    if (shakeTimer >= 0) {
        engine::Vector3 o = engine::Random::InsideUnitSphere() * shakePower;
        for (const auto& cam : cams)
            if (engine::GameObject* object = cam.Get())
                object->transform->SetPosition(object->transform->Position() +
                                               engine::Vector3(o.x, o.y, 0));
        shakeTimer -= engine::Time::DeltaTime();
    }
    engine::GameObject* first = cams.empty() ? nullptr : cams[0].Get();
    // Settling waits for the timer to run out and is triggered by the first camera's x alone, so
    // that x must reach the rest value exactly for this to stop. An x offset of 0.4 halves each
    // frame and snaps on the twelfth.
    if (shakeTimer < 0 && first && first->transform->LocalPosition().x != 0) {
        for (const auto& cam : cams) {
            engine::GameObject* object = cam.Get();
            if (!object) continue;
            engine::Vector3 at =
                engine::Mathf::Lerp(object->transform->LocalPosition(), defaultPos, kSettleFactor);
            // Halving alone never lands on the rest position: it sticks a hair away.
            if ((at - defaultPos).SqrLength() < kSettled * kSettled) at = defaultPos;
            object->transform->SetLocalPosition(at);
        }
    }
}

void CameraShake::CamWarningTut(engine::Vector2 pos) {
    if (!BeginTutorial(pos)) return;
    tutorialSequence = StartSequence(CamWarningDelay());
}

engine::Sequence CameraShake::CamWarningDelay() {
    // The wait includes the flight: with the default 1 and 1.5 seconds the ending comes after 2.5.
    co_await engine::WaitSeconds(timeMove + timeDelay);
    // Dropped before the ending, so StopTutorial no longer sees a pending end and does not run it
    // twice.
    tutorialSequence.Reset();
    EndTutorial();
}

// Has no timed end: the tutorial lasts until LadderTutFinished or StopTutorial.
void CameraShake::LadderTut(engine::Vector2 pos) {
    BeginTutorial(pos);
}

void CameraShake::FollowLadder(engine::Vector2 pos) {
    // The flight must stop first, or it would compete with the position set here.
    flight.Kill();
    transform->SetPosition(engine::Vector3(pos.x, pos.y, 0));
}

void CameraShake::LadderTutFinished() {
    flight.Kill();
    EndTutorial();
}

engine::Sequence CameraShake::LadderDelay() {
    co_await engine::WaitSeconds(timeDelay);
    LadderTutFinished();
}

void CameraShake::FrameChoiceLevel() {
    StopCameraSequences();
    StopTutorial();
    // With the default centre and size, a 0.5625 screen shows x from 0 to 10.8 and y from -19.2 to
    // 0. defaultSize is left alone, so a later ZoomOut returns to the normal view.
    transform->SetPosition(engine::Vector3(choiceCenter.x, choiceCenter.y, 0));
    SetSizeAll(choiceSize);
}

void CameraShake::SetActiveSecondCamera(bool active) {
    engine::Camera* second = cameras.size() > 1 ? cameras[1].Get() : nullptr;
    if (!second) {
        engine::Log::Warning("CameraShake: no second camera");
        return;
    }
    second->gameObject->SetActive(active);
}

} // namespace game

#pragma once

#include "engine/anim/Tween.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Sequence.h"
#include "engine/core/Singleton.h"
#include "engine/core/Vector2.h"
#include "engine/core/Vector3.h"

#include <vector>

namespace engine {
class Camera;
class GameObject;
class Transform;
} // namespace engine

namespace game {

// The level camera rig: a moving parent with orthographic cameras below it. It follows the
// selected hero inside the level's bounds, sizes its view so `sceneWidth` world units span the
// screen, zooms without showing more than the level, pans with the zoom stick, shakes on
// impacts, and flies to points of interest for short camera tutorials.
class CameraShake : public engine::Component, public engine::FirstWinsSingleton<CameraShake> {
public:
    // The camera objects, children of the rig; the first is the main camera.
    std::vector<engine::Ref<engine::GameObject>> cams;
    // Taken from `cams` before the first frame.
    std::vector<engine::Ref<engine::Camera>> cameras;
    float shakeTimer = 0;
    float shakePower = 0;
    // The main camera's local position before the first frame: where a shake settles.
    engine::Vector3 defaultPos;
    // World width shown across the screen.
    float sceneWidth = 5;
    // Screen width / height when the rig started; the clamps read the main camera's own shape,
    // which follows a resized window.
    float ratio = 0.5625f;
    // Level bounds in world units; wide open until the level's ground registers its own.
    float left = -kOpenBound;
    float right = kOpenBound;
    float top = kOpenBound;
    float bottom = -kOpenBound;
    // Flight time of a tutorial move, and how long it holds there.
    float timeMove = 1;
    float timeDelay = 1.5f;
    bool isShowTut = false;
    engine::Vector2 posBack;
    engine::Vector2 zoomPos;
    float defaultSize = 5;
    bool isZoomIn = false;
    // Levels without heroes (choice levels) are drawn for one still screen: its centre and
    // half height.
    engine::Vector2 choiceCenter{5.4f, -9.6f};
    float choiceSize = 9.6f;

    static constexpr float kOpenBound = 10000;

    static void Describe(engine::ComponentTypeBuilder<CameraShake>& b);

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDisable() override;
    void OnDestroy() override;

    // A new level: zooms and tutorials stop, the rig is at the origin, every camera sized.
    void Restore();
    // The level's outline; the bottom is at least 5 below the origin.
    void RegisterBound(float left, float right, float top, float bottom);
    void MoveToValidPoint(engine::Vector3 pos);
    void Follow(engine::Vector3 pos, float speed = 0.25f);
    // Pans by a zoom-stick deflection (canvas units).
    void Move(engine::Vector2 delta);
    void ZoomIn(engine::Vector3 pos, float size);
    void ZoomOut();
    void Shake(float shakePower, float shakeTimer);
    bool isShaking() const { return shakeTimer > 0; }
    void CamWarningTut(engine::Vector2 pos);
    void LadderTut(engine::Vector2 pos);
    void FollowLadder(engine::Vector2 pos);
    void LadderTutFinished();
    void SetActiveSecondCamera(bool active);
    // Holds the view still on the choice-level screen.
    void FrameChoiceLevel();
    engine::Transform* GetTransfrom() const { return transform; }

    // The main camera's half height now (the view size); defaultSize without a camera.
    float Size() const;
    // The half-height at which the view shows `sceneWidth` across this screen, with the
    // tablet-like ratios between `bandLow` and 0.77 fixed at 6.31.
    float ViewSize(float bandLow) const;

private:
    engine::Sequence DoZoomIn(engine::Vector3 pos, float size);
    engine::Sequence DoZoomOut();
    engine::Sequence CamWarningDelay();
    engine::Sequence LadderDelay();
    void SetSizeAll(float size);
    void StopCameraSequences();
    // Starts a tutorial flight; false when one already runs.
    bool BeginTutorial(engine::Vector2 pos);
    // The tutorial is over: following resumes and the controls come back unless a hero lies
    // dead (its revival turns them on).
    void EndTutorial();
    // Stops a running tutorial (its flight and its timed end) and runs its ending.
    void StopTutorial();
    // Width / height of what the main camera shows now; `ratio` without a camera.
    float ViewRatio() const;
    // x kept where the main camera's view stays inside the level's sides.
    float ClampX(float x) const;
    engine::Vector2 ClampToBounds(engine::Vector2 target) const;

    engine::SequenceHandle zoomSequence;
    engine::SequenceHandle tutorialSequence;
    engine::Tween flight;
};

} // namespace game

#pragma once

#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Sequence.h"
#include "engine/core/Singleton.h"
#include "engine/core/Vector2.h"
#include "engine/ui/PointerEvents.h"
#include "game/player/ControlLessons.h"

#include <array>
#include <functional>
#include <memory>
#include <vector>

namespace engine {
class Animator;
class Canvas;
class GameObject;
class Image;
class RectTransform;
class Sprite;
} // namespace engine

namespace game {

class ITriggerRemote;

// The touch control overlay: left, right, jump, climb, switch, the zoom button that doubles as
// a look-around stick, and the context button (the trigger remote) that works the lever or
// hiding door the selected hero stands at. Everything acts on the selected hero through the
// roster, and the whole overlay answers only while `isActive`.
class OnScreenKeyHandler : public engine::Component,
                           public engine::LastWinsSingleton<OnScreenKeyHandler> {
public:
    // Buttons.
    engine::Ref<engine::GameObject> switchBtn;
    // Full-screen dimmer the tutorials show behind the button they teach.
    engine::Ref<engine::GameObject> touchFilter;
    engine::Ref<engine::GameObject> leftBtn;
    engine::Ref<engine::GameObject> rightBtn;
    engine::Ref<engine::GameObject> jumpBtn;
    engine::Ref<engine::GameObject> zoomBtn;
    engine::Ref<engine::GameObject> climbBtn;
    // Tutorial objects.
    engine::Ref<engine::GameObject> moveTextObj;
    engine::Ref<engine::GameObject> switchTextObj;
    engine::Ref<engine::GameObject> jumpTextObj;
    engine::Ref<engine::GameObject> finalTutObj;
    engine::Ref<engine::GameObject> zoomTutObj;
    engine::Ref<engine::GameObject> handTutObj;
    engine::Ref<engine::GameObject> moveTextObj2;
    engine::Ref<engine::GameObject> moveTextObj3;
    // Trigger remote.
    engine::Ref<engine::GameObject> triggerRemoteObj;
    engine::Color triggerON{0.36f, 0.82f, 0.42f, 1};
    engine::Color triggerOFF{0.62f, 0.62f, 0.66f, 1};
    std::shared_ptr<const engine::Sprite> handSprite;
    engine::Ref<engine::Animator> handAnim;

    bool isActive = true;
    float blurValue = 0;
    engine::Vector2 defaultZoomPos;
    bool isMoveTut = false;
    bool isSwitchTut = false;
    bool isJumpTut = false;
    bool isZoomTut = false;
    bool isHandTut = false;
    bool isZooming = false;
    engine::Vector2 zoomTouchPos;
    engine::Vector2 currentDragPoint;
    bool isDrag = false;
    bool isFirstDrag = true;
    engine::Ref<engine::Canvas> canvas;
    // Where drag positions are measured.
    engine::Ref<engine::RectTransform> rectTransform;

    // The object the remote button works now, the heroes standing at one, and each hero's.
    engine::Ref<ITriggerRemote> triggerRemote;
    std::vector<int> playerIDs;
    std::array<engine::Ref<ITriggerRemote>, 2> triggerRemotes;
    bool isTriggerON = true;
    bool isOnTut = false;
    // Left, right, zoom, switch, jump, trigger remote.
    std::array<engine::Ref<engine::Image>, 6> images;

    // Radius of the zoom stick in canvas units.
    static constexpr float kStickRadius = 80;

    static void Describe(engine::ComponentTypeBuilder<OnScreenKeyHandler>& b);

    void Awake() override;
    void Update() override;
    void OnDisable() override;
    void OnDestroy() override;

    bool isLeftDown() const { return leftDown; }
    bool isRightDown() const { return rightDown; }

    // Widget bindings.
    void OnLeftDown();
    void OnRightDown();
    void LeftDown();
    void RightDown();
    // Releases work even while the overlay is off, so no hero keeps walking.
    void LeftUp();
    void RightUp();
    void JumpDown();
    void OnClimbDown();
    void OnClimbUp();
    void Switch();
    void Zoom(const engine::PointerEventData& event);
    void OnDrag(const engine::PointerEventData& event);
    void ReleaseZoom();
    void TriggerBtn();
    // The stick's deflection from a position already in the overlay rectangle (keys and
    // controllers drive the stick this way).
    void DragTo(engine::Vector2 rectanglePoint);
    // A pointer's screen position in the overlay rectangle.
    engine::Vector2 ToRectangle(engine::Vector2 screen) const;

    // Called by other subsystems.
    void OnTriggerRemote(ITriggerRemote* trigger, bool triggerState, int id, bool isOnTut = false);
    void OffTriggerRemote(int id = -1);
    void SwichPlayer(int idCurrent);
    void PlayerOnZipLine();
    void PlayerOffZipLine();
    void MoveCam();
    void HideSwitchZoom();
    void ShowSwitchZoom();
    void Clear();
    void SetNormal() {}

    // Tutorials (ControlLessons).
    void ShowMoveTut();
    void ShowZoomTut();
    void ShowSwitchTut();
    void ShowSwitchTut2();
    void ShowHandTriggerTut();
    engine::Sequence DoShowSwitchTut();
    engine::Sequence DoShowSwitchTut2();
    // Hides the tutorial overlay: the dimmer and the move, switch, jump and final texts.
    void Hide();

    // The lessons' texts in the current language.
    void LocalizeLessonTexts();

    // A first-play lesson is running (it may hold input off until its button is pressed).
    bool LessonRunning() const { return lessons.IsRunning(); }

private:
    void DismissJumpTut();
    void ShowRemote(ITriggerRemote* trigger);
    void SetRemoteColor(const engine::Color& color);
    void SetZoomButtonPosition(engine::Vector2 position);

    bool leftDown = false;
    bool rightDown = false;
    int languageToken = 0;
    ControlLessons lessons{*this};
};

} // namespace game

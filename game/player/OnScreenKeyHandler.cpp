/*
 * Turns presses, drags and releases on the touch overlay into calls on the roster, which passes
 * them to the selected hero. Direction buttons set a held flag on press, and Update repeats the
 * walking call each frame until the release clears it. The zoom button works as a stick: DragTo
 * measures the pull from the first drag point and Update feeds it to the camera. The context
 * button follows whichever object was last offered for a hero, with a slot per hero so that
 * switching heroes can bring the right one back. Presses check isActive, while releases go through
 * regardless.
 */
#include "game/player/OnScreenKeyHandler.h"

#include "engine/content/Resources.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/ui/Animator.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UISpace.h"
#include "game/base/RefWidgets.h"
#include "game/localization/Localization.h"
#include "game/player/CameraShake.h"
#include "game/player/ITriggerRemote.h"
#include "game/player/PlayerController.h"
#include "game/player/PlayerManager.h"

#include <algorithm>
#include <cmath>

namespace game {

namespace {
engine::Image* ImageOf(const engine::Ref<engine::GameObject>& object) {
    engine::GameObject* o = object.Get();
    return o ? o->GetComponent<engine::Image>() : nullptr;
}

PlayerManager* Roster() {
    return PlayerManager::Instance.Get();
}

PlayerController* SelectedHero() {
    PlayerManager* roster = Roster();
    return roster ? roster->Selected() : nullptr;
}
} // namespace

void OnScreenKeyHandler::Describe(engine::ComponentTypeBuilder<OnScreenKeyHandler>& b) {
    ENGINE_FIELDS(b, switchBtn, touchFilter, leftBtn, rightBtn, jumpBtn, zoomBtn, climbBtn,
                  moveTextObj, switchTextObj, jumpTextObj, finalTutObj, zoomTutObj, handTutObj,
                  moveTextObj2, moveTextObj3, triggerRemoteObj, triggerON, triggerOFF, handSprite,
                  handAnim, canvas, rectTransform);
    ENGINE_METHODS(b, OnLeftDown, OnRightDown, LeftUp, RightUp, JumpDown, OnClimbDown, OnClimbUp,
                   Switch, Zoom, OnDrag, ReleaseZoom, TriggerBtn);
}

void OnScreenKeyHandler::Awake() {
    ClaimInstance(this);
    Clear();
    if (engine::GameObject* zoom = zoomBtn.Get()) {
        // The rest position is read in the same space SetZoomButtonPosition writes: anchored with
        // a RectTransform, local without one. Mixing the two would make the knob jump on the first
        // drag.
        auto* rect = zoom->GetComponent<engine::RectTransform>();
        defaultZoomPos = rect ? rect->AnchoredPosition() : zoom->transform->LocalPosition().XY();
    }
    // The remote button shows the object's icon on an "Icon" child when it has one, so the
    // button keeps its own background.
    engine::Image* remote = ImageOf(triggerRemoteObj);
    if (engine::GameObject* button = triggerRemoteObj.Get())
        if (engine::Transform* child = button->transform->Find("Icon"))
            if (auto* own = child->gameObject->GetComponent<engine::Image>()) remote = own;
    // The order is fixed: SetRemoteColor, ShowRemote and TriggerBtn reach the remote's image as
    // index 5.
    images = {ImageOf(leftBtn),   ImageOf(rightBtn), ImageOf(zoomBtn),
              ImageOf(switchBtn), ImageOf(jumpBtn),  remote};
    LocalizeLessonTexts();
    languageToken = Localization::Instance().AddOnSwitchLanguageDelegate(
        [self = engine::Ref<OnScreenKeyHandler>(this)] {
            // The callback holds a Ref, so a language switch after this overlay has gone does
            // nothing.
            if (OnScreenKeyHandler* keys = self.Get()) keys->LocalizeLessonTexts();
        });
}

void OnScreenKeyHandler::LocalizeLessonTexts() {
    // Each lesson's text (on its object or below it) by the vocabulary id "/Tutorial/" + the
    // field's object's role; content's own text stays where the vocabulary has none.
    const std::pair<const engine::Ref<engine::GameObject>*, const char*> lessons[] = {
        {&moveTextObj, "/Tutorial/MoveText"},   {&moveTextObj2, "/Tutorial/MoveText2"},
        {&moveTextObj3, "/Tutorial/MoveText3"}, {&switchTextObj, "/Tutorial/SwitchText"},
        {&jumpTextObj, "/Tutorial/JumpText"},   {&finalTutObj, "/Tutorial/FinalTut"},
        {&zoomTutObj, "/Tutorial/ZoomTut"},     {&handTutObj, "/Tutorial/HandTut"}};
    for (const auto& [object, id] : lessons) {
        engine::GameObject* o = object->Get();
        auto* text = o ? o->GetComponentInChildren<engine::Text>(true) : nullptr;
        if (!text) continue;
        // The lessons keep their own bold font.
        text->SetText(Localization::Get(id, text->GetText()));
    }
}

void OnScreenKeyHandler::OnDisable() {
    lessons.OnOverlayHidden();
}

void OnScreenKeyHandler::OnDestroy() {
    ReleaseInstance(this);
    // A token of 0 means no listener was registered, so there is nothing to remove.
    if (languageToken != 0) Localization::Instance().RemoveOnSwitchLanguageDelegate(languageToken);
}

void OnScreenKeyHandler::Clear() {
    leftDown = false;
    rightDown = false;
    isZooming = false;
    isActive = true;
    // The next drag sets a new stick origin instead of measuring from an old touch.
    isFirstDrag = true;
}

void OnScreenKeyHandler::Update() {
    // Left wins when both are held.
    if (leftDown)
        LeftDown();
    else if (rightDown)
        RightDown();
    // The difference is the stick's deflection, at most kStickRadius long, and it is applied again
    // each frame while the zoom is held, even when the finger rests.
    if (isZooming)
        if (CameraShake* rig = CameraShake::Instance.Get())
            rig->Move(currentDragPoint - zoomTouchPos);
}

void OnScreenKeyHandler::OnLeftDown() {
    if (!isActive) return;
    // Not moving: the next walking call turns the hero and restarts its run.
    if (PlayerController* hero = SelectedHero(); hero && !hero->isDead) hero->isMoving = false;
    leftDown = true;
}

void OnScreenKeyHandler::OnRightDown() {
    if (!isActive) return;
    if (PlayerController* hero = SelectedHero(); hero && !hero->isDead) hero->isMoving = false;
    rightDown = true;
}

// Update calls this each frame while the button is held. The isActive check is repeated here
// because the controls can go off in the middle of a press: walking calls pause, the held flag
// stays, and they resume once the controls are back on.
void OnScreenKeyHandler::LeftDown() {
    if (!isActive) return;
    isMoveTut = false;
    if (PlayerManager* roster = Roster()) roster->LeftDown();
}

void OnScreenKeyHandler::RightDown() {
    if (!isActive) return;
    isMoveTut = false;
    if (PlayerManager* roster = Roster()) roster->RightDown();
}

void OnScreenKeyHandler::LeftUp() {
    leftDown = false;
    if (PlayerManager* roster = Roster()) roster->LeftUp();
}

void OnScreenKeyHandler::RightUp() {
    rightDown = false;
    if (PlayerManager* roster = Roster()) roster->RightUp();
}

// Acts only while the jump lesson is waiting, so an ordinary jump or climb does not hide another
// lesson's text.
void OnScreenKeyHandler::DismissJumpTut() {
    if (!isJumpTut) return;
    isJumpTut = false;
    Hide();
}

void OnScreenKeyHandler::Hide() {
    SetShown(touchFilter, false);
    SetShown(moveTextObj, false);
    SetShown(switchTextObj, false);
    SetShown(jumpTextObj, false);
    SetShown(finalTutObj, false);
}

void OnScreenKeyHandler::JumpDown() {
    if (!isActive) return;
    DismissJumpTut();
    if (PlayerManager* roster = Roster()) roster->JumpDown();
}

void OnScreenKeyHandler::OnClimbDown() {
    if (!isActive) return;
    DismissJumpTut();
    if (PlayerManager* roster = Roster()) roster->OnClimbDown();
}

void OnScreenKeyHandler::OnClimbUp() {
    if (isActive) DismissJumpTut();
    // A release always lands, as the direction buttons' do: a climb let go while the controls
    // are off must not leave the hero holding on.
    if (PlayerManager* roster = Roster()) roster->OnClimbUp();
}

void OnScreenKeyHandler::Switch() {
    if (!isActive) return;
    isSwitchTut = false;
    if (PlayerManager* roster = Roster()) roster->Switch();
}

void OnScreenKeyHandler::Zoom(const engine::PointerEventData&) {
    if (!isActive) return;
    isZoomTut = false;
    isZooming = true;
    // The press starts the zoom without a stick origin; the first drag supplies that, so pressing
    // alone does not move the knob.
    if (PlayerManager* roster = Roster()) roster->Zoom(true);
}

engine::Vector2 OnScreenKeyHandler::ToRectangle(engine::Vector2 screen) const {
    engine::RectTransform* rect = rectTransform.Get();
    if (!rect) return screen;
    engine::Vector2 local;
    if (engine::UISpace::ScreenToLocalInRectangle(*rect, screen, local)) return local;
    // Not under a canvas: offset from the rectangle by its scale.
    engine::Vector3 at = rect->transform->Position();
    engine::Vector3 scale = rect->transform->LossyScale();
    // A zero scale counts as 1 to avoid dividing by zero. With the rectangle at x 100 and a scale
    // of 2, a screen x of 300 gives 100.
    return {(screen.x - at.x) / (scale.x != 0 ? scale.x : 1),
            (screen.y - at.y) / (scale.y != 0 ? scale.y : 1)};
}

void OnScreenKeyHandler::OnDrag(const engine::PointerEventData& event) {
    DragTo(ToRectangle(event.position));
}

void OnScreenKeyHandler::DragTo(engine::Vector2 p) {
    if (isFirstDrag) {
        zoomTouchPos = p;
        isFirstDrag = false;
    }
    engine::Vector2 pull = p - zoomTouchPos;
    float length = pull.Length();
    // Shortens the pull to the stick's edge and keeps its direction: a pull of (120, 160) is 200
    // long, so it is multiplied by 80 / 200 and becomes (48, 64), which is 80 long.
    if (length > kStickRadius) pull = pull * (kStickRadius / length);
    currentDragPoint = zoomTouchPos + pull;
    // The knob leaves its rest by the stick's deflection.
    SetZoomButtonPosition(defaultZoomPos + pull);
}

void OnScreenKeyHandler::SetZoomButtonPosition(engine::Vector2 position) {
    engine::GameObject* zoom = zoomBtn.Get();
    if (!zoom) return;
    if (auto* rect = zoom->GetComponent<engine::RectTransform>())
        rect->SetAnchoredPosition(position);
    else
        zoom->transform->SetLocalPosition(
            engine::Vector3(position.x, position.y, zoom->transform->LocalPosition().z));
}

void OnScreenKeyHandler::ReleaseZoom() {
    // The release always lands, as the direction buttons' do: a held zoom ends even while
    // the controls are off, or the camera would stay zoomed and stop following.
    bool wasZooming = isZooming;
    isZooming = false;
    isFirstDrag = true;
    // Leaves a deflection of zero, so a zoom pressed again but not yet dragged does not move the
    // camera by the last pull.
    currentDragPoint = zoomTouchPos;
    SetZoomButtonPosition(defaultZoomPos);
    // The knob is put back in any case, but the roster hears of an end only if a zoom was under
    // way.
    if (!wasZooming) return;
    if (PlayerManager* roster = Roster()) roster->Zoom(false);
}

void OnScreenKeyHandler::SetRemoteColor(const engine::Color& color) {
    if (engine::Image* image = images[5].Get()) image->SetColor(color);
}

// Picks the object's own icon or, without one, the pointing hand. The tint comes from isTriggerON,
// so callers set that flag before calling this.
void OnScreenKeyHandler::ShowRemote(ITriggerRemote* trigger) {
    std::shared_ptr<const engine::Sprite> sprite = trigger ? trigger->GetRemoteSprite() : nullptr;
    if (engine::Image* image = images[5].Get()) image->SetSprite(sprite ? sprite : handSprite);
    // Objects with their own on/off icons keep the colour they had when off.
    if (isTriggerON)
        SetRemoteColor(triggerON);
    else if (!sprite)
        SetRemoteColor(triggerOFF);
}

void OnScreenKeyHandler::OnTriggerRemote(ITriggerRemote* trigger, bool triggerState, int id,
                                         bool onTut) {
    // The id indexes triggerRemotes, which has two slots, so only 0 and 1 are accepted; others are
    // logged and change nothing.
    if (id < 0 || id >= int(triggerRemotes.size())) {
        engine::Log::Warning("OnScreenKeyHandler: remote offered for hero ", id);
        return;
    }
    // A hero's id is listed once however often the offer repeats, so a single erase in
    // OffTriggerRemote takes it out.
    if (std::find(playerIDs.begin(), playerIDs.end(), id) == playerIDs.end()) {
        playerIDs.push_back(id);
        triggerRemotes[size_t(id)] = trigger;
    }
    isTriggerON = triggerState;
    ShowRemote(trigger);
    triggerRemote = trigger;
    SetShown(triggerRemoteObj, true);
    isOnTut = onTut;
    if (engine::Animator* hand = handAnim.Get()) hand->gameObject->SetActive(isOnTut);
}

void OnScreenKeyHandler::TriggerBtn() {
    if (!isActive) return;
    ITriggerRemote* trigger = triggerRemote.Get();
    if (!trigger) return;
    isHandTut = true;
    isTriggerON = !isTriggerON;
    // Asked before the call, because the object may be gone afterwards. The flag and tint are
    // switched beforehand too, so the button shows the new state even if the object ends.
    bool ownSprite = trigger->GetRemoteSprite() != nullptr;
    if (isTriggerON)
        SetRemoteColor(triggerON);
    else if (!ownSprite)
        SetRemoteColor(triggerOFF);
    trigger->CallTriggerEvent();
    // The call may have ended the object (a hiding door that closes on the hero).
    trigger = triggerRemote.Get();
    // The icon is fetched again after the call, since an object with its own icons may now return
    // the one for its new state.
    if (trigger && ownSprite)
        if (engine::Image* image = images[5].Get()) image->SetSprite(trigger->GetRemoteSprite());
    if (isOnTut)
        if (engine::Animator* hand = handAnim.Get()) hand->gameObject->SetActive(false);
}

// Points the button at the object stored for the hero now selected. A hero that is not listed, or
// whose object has since been destroyed, gets no button.
void OnScreenKeyHandler::SwichPlayer(int idCurrent) {
    bool present = std::find(playerIDs.begin(), playerIDs.end(), idCurrent) != playerIDs.end();
    ITriggerRemote* trigger = present && idCurrent >= 0 && idCurrent < int(triggerRemotes.size())
                                  ? triggerRemotes[size_t(idCurrent)].Get()
                                  : nullptr;
    if (!trigger) {
        // Nothing to work for this hero: a press must not reach the other hero's lever.
        triggerRemote.Reset();
        SetShown(triggerRemoteObj, false);
        return;
    }
    SetShown(triggerRemoteObj, true);
    triggerRemote = trigger;
    // Read from the object again, as its state may have changed while the other hero was selected.
    isTriggerON = trigger->IsTriggered();
    ShowRemote(trigger);
}

void OnScreenKeyHandler::OffTriggerRemote(int id) {
    if (id == -1) {
        // The default id of -1 forgets both heroes. Their slots may keep old objects, but
        // SwichPlayer ignores a slot whose id is not listed, and the next offer overwrites it.
        playerIDs.clear();
    } else if (auto it = std::find(playerIDs.begin(), playerIDs.end(), id); it != playerIDs.end()) {
        playerIDs.erase(it);
        if (id >= 0 && id < int(triggerRemotes.size())) triggerRemotes[size_t(id)].Reset();
    }
    triggerRemote.Reset();
    SetShown(triggerRemoteObj, false);
}

void OnScreenKeyHandler::PlayerOnZipLine() {
    // Both directions are released before the overlay goes off, so neither held flag is still set,
    // and no hero starts walking by itself, when it comes back.
    LeftUp();
    RightUp();
    gameObject->SetActive(false);
}

void OnScreenKeyHandler::PlayerOffZipLine() {
    gameObject->SetActive(true);
}

void OnScreenKeyHandler::MoveCam() {
    // Controls stay off until something sets isActive again, as Clear and a hero's revival do. The
    // two releases still work because they do not look at that flag.
    isActive = false;
    LeftUp();
    RightUp();
}

void OnScreenKeyHandler::HideSwitchZoom() {
    SetShown(switchBtn, false);
    SetShown(zoomBtn, false);
}

void OnScreenKeyHandler::ShowSwitchZoom() {
    SetShown(switchBtn, true);
    SetShown(zoomBtn, true);
    // Bringing the buttons back also clears the lesson texts, including the zoom text and the
    // later move texts that Hide leaves alone.
    SetShown(finalTutObj, false);
    SetShown(zoomTutObj, false);
    SetShown(switchTextObj, false);
    SetShown(moveTextObj, false);
    SetShown(moveTextObj2, false);
    SetShown(moveTextObj3, false);
    SetShown(jumpTextObj, false);
}

void OnScreenKeyHandler::ShowMoveTut() {
    lessons.ShowMove();
}

void OnScreenKeyHandler::ShowZoomTut() {
    lessons.ShowZoom();
}

void OnScreenKeyHandler::ShowSwitchTut() {
    lessons.ShowSwitch();
}

void OnScreenKeyHandler::ShowSwitchTut2() {
    lessons.ShowSwitch2();
}

void OnScreenKeyHandler::ShowHandTriggerTut() {
    lessons.ShowHandTrigger();
}

engine::Sequence OnScreenKeyHandler::DoShowSwitchTut() {
    return lessons.SwitchJumpAndWalk();
}

engine::Sequence OnScreenKeyHandler::DoShowSwitchTut2() {
    return lessons.SwitchOnly();
}

} // namespace game

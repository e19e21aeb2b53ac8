/*
 * Turns contacts on a floor button into calls to the ladders of its colour and keeps its linked
 * buttons in step. Start gathers both groups from below the parent. Press records the holder in
 * `lastObj` and starts DoActive, which activates the ladders and then presses the linked buttons
 * with the same collider. Release accepts only that collider, releases the ladders and passes the
 * collider on. `isTriggered` stops a press from going round the linked buttons for ever.
 */
#include "game/mechanisms/LadderButton.h"

#include "engine/core/GameObject.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/render/SpriteRenderer.h"
#include "game/fx/SoundManager.h"
#include "game/mechanisms/Ladder.h"
#include "game/player/OnScreenKeyHandler.h"

#include <vector>

namespace game {

namespace {
bool Presses(const engine::Collider2D& other) {
    return other.gameObject->CompareTag("Hero") || other.gameObject->CompareTag("Box");
}
} // namespace

void LadderButton::Describe(engine::ComponentTypeBuilder<LadderButton>& b) {
    ENGINE_FIELDS(b, type, buttonON, buttonOff, main, buttonSR, pressSFX, releaseSFX);
    // Set as it runs; a clone of a live one carries it over.
    ENGINE_STATE(b, isTriggered, isCalled);
}

void LadderButton::Start() {
    bc = GetComponent<engine::BoxCollider2D>();
    triggerListenners.clear();
    otherButtons.clear();
    if (engine::Transform* parent = transform->Parent()) {
        std::vector<Ladder*> ladders;
        parent->gameObject->GetComponentsInChildren(ladders, true);
        for (Ladder* ladder : ladders)
            if (ladder->type == type) triggerListenners.emplace_back(ladder);
        std::vector<LadderButton*> buttons;
        parent->gameObject->GetComponentsInChildren(buttons, true);
        for (LadderButton* button : buttons)
            if (button != this && button->type == type) otherButtons.emplace_back(button);
    }
    engine::Vector3 p = transform->LocalPosition();
    transform->SetLocalPosition({p.x, p.y, 0});
    Show(buttonON);
}

void LadderButton::Show(const std::shared_ptr<const engine::Sprite>& sprite) {
    if (auto* sr = main.Get(); sr && sprite) sr->sprite = sprite;
}

void LadderButton::OnTriggerEnter2D(engine::Collider2D& other) {
    Press(other);
}

void LadderButton::OnTriggerExit2D(engine::Collider2D& other) {
    Release(other);
}

void LadderButton::Press(engine::Collider2D& other) {
    // The first object to arrive becomes the holder; others are ignored until it is let go.
    if (isTriggered || lastObj || !gameObject->ActiveInHierarchy() || !Presses(other)) return;
    Show(buttonOff);
    lastObj = &other;
    isTriggered = true;
    // Passed as a Ref, since the collider may be gone by the time the first press's delay has
    // passed.
    pressSequence = StartSequence(DoActive(engine::Ref<engine::Collider2D>(&other)));
}

engine::Sequence LadderButton::DoActive(engine::Ref<engine::Collider2D> other) {
    if (!isCalled) {
        isCalled = true;
        co_await engine::WaitSeconds(kFirstPressDelay);
    }
    if (auto* sound = SoundManager::Instance.Get()) sound->PlaySFX(pressSFX, 1, 0);
    for (auto& listener : triggerListenners)
        if (Ladder* ladder = listener.Get()) ladder->OnActivated(gameObject);
    engine::Collider2D* holder = other.Get();
    if (!holder) co_return;
    for (auto& button : otherButtons)
        if (LadderButton* linked = button.Get()) {
            // Marks the linked button's first press as done, so it answers without the delay.
            linked->isCalled = true;
            linked->Press(*holder);
        }
}

void LadderButton::Release(engine::Collider2D& other) {
    if (!isTriggered || !gameObject->ActiveInHierarchy()) return;
    // While the controls are off (a camera lesson, a death) the button stays pressed.
    auto* keys = OnScreenKeyHandler::Instance.Get();
    if (keys && !keys->isActive) return;
    // A linked button stores the holder's collider although it is not touching it, so it too
    // passes this identity test when the holder leaves.
    if (!lastObj || !Presses(other) || lastObj.Get() != &other) return;
    Show(buttonON);
    isTriggered = false;
    for (auto& listener : triggerListenners)
        if (Ladder* ladder = listener.Get()) ladder->OnReleased(gameObject);
    // A press still waiting out its delay never happens.
    StopSequence(pressSequence);
    if (auto* sound = SoundManager::Instance.Get()) sound->PlaySFX(releaseSFX, 1, 0);
    lastObj.Reset();
    // Whatever still stands on the button presses it anew.
    if (auto* box = bc.Get()) {
        // Switching the box off and on makes the contacts report afresh. `isTriggered` and
        // `lastObj` must be cleared by now, or Press would turn them away.
        box->SetEnabled(false);
        box->SetEnabled(true);
    }
    for (auto& button : otherButtons)
        if (LadderButton* linked = button.Get()) linked->Release(other);
}

} // namespace game

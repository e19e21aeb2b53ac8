/*
 * Takes a window from opening to hidden. Show leads through Active, which registers it for the
 * back key, to ShowObject; Hide unregisters it and StartClosing either fires the closing animation
 * or hides it at once. isClosing marks the time in between, when the object is still active but no
 * longer counts as shown. Init has to come first, since it finds the animator these steps use.
 */
#include "game/ui/Panel.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/Animator.h"
#include "game/base/PanelsShown.h"
#include "game/ui/BackButtonController.h"
#include "game/ui/UiHooks.h"

namespace game {

void Panel::Describe(engine::ComponentTypeBuilder<Panel>& b) {
    ENGINE_FIELDS(b, overrideBack);
    ENGINE_METHODS(b, Show, Hide, Deactive, Active, ShowAfterAd, Close, OnBack);
}

void Panel::Init() {
    ani = GetComponent<engine::Animator>();
    if (!ani) ani = GetComponentInChildren<engine::Animator>(true);
    // Panels open over a frozen game (pause, continue) as well.
    if (ani) ani->updateMode = engine::AnimatorUpdateMode::UnscaledTime;
    _transform = transform;
    // Last, so that an override can already use ani and _transform.
    PostInit();
}

void Panel::Show() {
    UiHooks::PlaySfx("popUpOpen", 0.5f);
    Active();
}

void Panel::Hide() {
    UiHooks::PlaySfx("popUpClose", 0.5f);
    // Leaves the back stack as closing begins, not when the object finally disappears.
    if (auto* back = BackButtonController::Instance.Get()) back->UnRegister(this);
    StartClosing();
}

void Panel::Deactive() {
    HideObject();
}

void Panel::Active() {
    if (auto* back = BackButtonController::Instance.Get())
        back->Register(this, overrideBack);
    else
        engine::Log::Warning("Panel ", gameObject->name, ": no back button controller");
    ShowObject();
    // Lasts for one showing, so callers set it again before each Show.
    overrideBack = false;
}

void Panel::Close() {
    Hide();
}

void Panel::OnBack() {
    Close();
}

bool Panel::IsShown() const {
    return gameObject->ActiveInHierarchy() && !isClosing;
}

void Panel::ShowObject() {
    engine::Animator* animator = ani.Get();
    // A "Close" trigger still pending could shut the reopened panel again, so it is reset before
    // the opening state is replayed.
    if (isClosing && animator && gameObject->ActiveInHierarchy()) {
        // Still closing: the object stays shown, so the animator would not restart by itself.
        animator->ResetTrigger("Close");
        if (animator->controller && !animator->controller->states.empty()) {
            const auto& states = animator->controller->states;
            int first = animator->controller->defaultState;
            // With 3 states, an index of -1 or 3 falls back to the first.
            if (first < 0 || first >= int(states.size())) first = 0;
            animator->Play(states[size_t(first)].name);
        }
    }
    isClosing = false;
    gameObject->SetActive(true);
}

void Panel::StartClosing() {
    if (!gameObject->ActiveInHierarchy()) {
        isClosing = false; // already gone: nothing to close, no Deactive
        return;
    }
    engine::Animator* animator = ani.Get();
    // All of these must hold, because the end of the clip is what calls Deactive.
    bool canAnimate = animator && animator->IsActiveAndEnabled() && animator->controller &&
                      animator->controller->FindParameter("Close") >= 0;
    if (!canAnimate) {
        // Nothing would ever call Deactive: hide now.
        engine::Log::Debug("Panel ", gameObject->name, ": no closing animation, hidden at once");
        Deactive();
        return;
    }
    isClosing = true;
    animator->SetTrigger("Close");
}

void Panel::OnEnable() {
    if (shownFlag) PanelsShown::Set(PanelsShown::Kind(shownFlag), true);
}

void Panel::OnDisable() {
    // A parent hidden in mid-clip can disable the panel before Deactive is reached; a leftover
    // flag would make it look closing when it returns.
    isClosing = false;
    if (shownFlag) PanelsShown::Set(PanelsShown::Kind(shownFlag), false);
}

void Panel::HideObject() {
    isClosing = false;
    gameObject->SetActive(false);
}

} // namespace game

#include "game/ui/BackButtonController.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "game/ui/Panel.h"

namespace game {

namespace {

const char* NameOf(IBack* entry) {
    if (auto* c = dynamic_cast<engine::Component*>(entry)) return c->gameObject->name.c_str();
    return "?";
}

// Whether the entry still stands for something on screen.
bool IsLive(IBack* entry) {
    if (!entry) return false;
    if (auto* panel = dynamic_cast<Panel*>(entry)) return panel->IsShown();
    if (auto* c = dynamic_cast<engine::Component*>(entry))
        return c->gameObject->ActiveInHierarchy();
    return true;
}

} // namespace

void BackButtonController::Describe(engine::ComponentTypeBuilder<BackButtonController>& b) {
    // Before the panels and widgets, which register on their first frame.
    b.Priority(-200);
    ENGINE_FIELDS(b, timeBetweenBack);
    ENGINE_METHODS(b, Back);
}

void BackButtonController::Awake() {
    ClaimInstance(this);
    canBack = true;
    stack.reserve(16);
}

void BackButtonController::OnDestroy() {
    ReleaseInstance(this);
}

bool BackButtonController::Contains(const IBack* panel) const {
    for (const auto& entry : stack)
        if (entry.Get() == panel) return true;
    return false;
}

void BackButtonController::Register(IBack* panel, bool setBackManually) {
    if (!panel || Contains(panel)) return;
    engine::Log::Debug("REG: ", NameOf(panel));
    stack.emplace_back(panel);
    canBack = false;
    // The latest registration decides: a manual one cancels a pending re-enable.
    reenableTimer = setBackManually ? -1 : kReenableDelay;
}

void BackButtonController::UnRegister(IBack* panel) {
    if (!stack.empty() && stack.back().Get() == panel) stack.pop_back();
}

void BackButtonController::Back() {
    while (!stack.empty()) {
        IBack* top = stack.back().Get();
        stack.pop_back();
        if (!IsLive(top)) continue;
        top->OnBack();
        return;
    }
}

void BackButtonController::Update() {
    // Unscaled: the back key works the same over a frozen game (time scale 0).
    float dt = engine::Time::UnscaledDeltaTime();
    if (reenableTimer >= 0) {
        reenableTimer -= dt;
        if (reenableTimer <= 0) {
            reenableTimer = -1;
            canBack = true;
        }
    }
    if (canBack && timer <= 0 && engine::Input::GetKeyDown("Escape")) {
        Back();
        timer = timeBetweenBack;
    }
    if (timer > 0) timer -= dt;
}

} // namespace game

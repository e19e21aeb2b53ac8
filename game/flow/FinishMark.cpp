/*
 * Shows the marker when asked and, a second later, fires its animator's closing trigger; one
 * sequence handle keeps a single countdown running.
 */
#include "game/flow/FinishMark.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/Animator.h"

namespace game {

void FinishMark::Describe(engine::ComponentTypeBuilder<FinishMark>& b) {
    ENGINE_FIELDS(b, ani);
    ENGINE_METHODS(b, SetUp, Hide, Deactive);
}

void FinishMark::Start() {
    ClaimInstance(this);
    if (!ani) ani = GetComponent<engine::Animator>();
    transform->SetLocalPosition({0, 0, 0});
    if (!isShown) gameObject->SetActive(false);
}

void FinishMark::OnDestroy() {
    ReleaseInstance(this);
}

void FinishMark::SetUp() {
    isShown = true;
    gameObject->SetActive(true);
    // A second SetUp drops the pending countdown, so the marker stays a full second from the
    // latest call.
    StopSequence(closing);
    closing = StartSequence(DoClose());
}

engine::Sequence FinishMark::DoClose() {
    co_await engine::WaitSeconds(1);
    Hide();
}

void FinishMark::Hide() {
    // This only starts the closing: the object stays active and isShown stays set until Deactive.
    if (auto* animator = ani.Get())
        animator->SetTrigger("Close");
    else
        engine::Log::Warning("FinishMark ", gameObject->name, ": no animator to close");
}

void FinishMark::Deactive() {
    isShown = false;
    gameObject->SetActive(false);
}

} // namespace game

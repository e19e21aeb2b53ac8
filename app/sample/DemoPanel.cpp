/*
 * Shows and hides its own object, leaving the hiding to the closing clip when there is an Animator
 * and doing it at once when there is none.
 */
#include "app/sample/DemoPanel.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Animator.h"

namespace app {

void DemoPanel::Describe(engine::ComponentTypeBuilder<DemoPanel>& b) {
    ENGINE_METHODS(b, Show, Close, Deactive);
}

void DemoPanel::Show() {
    gameObject->SetActive(true);
}

void DemoPanel::Close() {
    if (auto* animator = GetComponent<engine::Animator>())
        animator->SetTrigger("Close");
    else
        Deactive();
}

void DemoPanel::Deactive() {
    gameObject->SetActive(false);
}

} // namespace app

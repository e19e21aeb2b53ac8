/*
 * Schedules a single button press from Start, and looks the button up only when the delay ends, so
 * one that is gone by then is skipped.
 */
#include "app/sample/DemoAutoPress.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"

namespace app {

void DemoAutoPress::Describe(engine::ComponentTypeBuilder<DemoAutoPress>& b) {
    ENGINE_FIELDS(b, target, delay);
}

void DemoAutoPress::Start() {
    Invoke(
        [this] {
            if (engine::Button* button = target.Get()) button->Press();
        },
        delay);
}

} // namespace app

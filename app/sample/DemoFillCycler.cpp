#include "app/sample/DemoFillCycler.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/Image.h"

#include <cmath>

namespace app {

void DemoFillCycler::Describe(engine::ComponentTypeBuilder<DemoFillCycler>& b) {
    ENGINE_FIELDS(b, period);
}

void DemoFillCycler::Update() {
    auto* image = GetComponent<engine::Image>();
    if (!image || period <= 0) return;
    // With a period of 4, one second adds 0.25 to the phase, a fill of 0.5; fmod drops whole
    // cycles, so a long frame cannot push the fill out of range.
    phase = std::fmod(phase + engine::Time::DeltaTime() / period, 1.0f);
    // Up over the first half, down over the second.
    image->SetFillAmount(phase < 0.5f ? phase * 2 : 2 - phase * 2);
}

} // namespace app

/*
 * Sets the local position afresh from a sine of the time since Start, so rounding errors do not
 * add up over a long run.
 */
#include "app/sample/Oscillator.h"

#include "engine/core/Time.h"
#include "engine/core/Transform.h"

#include <cmath>

namespace app {

void Oscillator::Describe(engine::ComponentTypeBuilder<Oscillator>& b) {
    ENGINE_FIELDS(b, amplitude, period);
}

void Oscillator::Start() {
    origin = transform->LocalPosition();
    startTime = engine::Time::Now();
}

void Oscillator::FixedUpdate() {
    // A period of zero or less rests at the origin.
    double phase = period > 0 ? (engine::Time::Now() - startTime) / period : 0;
    float s = float(std::sin(phase * 2 * 3.14159265358979));
    transform->SetLocalPosition(origin + amplitude * s);
}

} // namespace app

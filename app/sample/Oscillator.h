#pragma once

#include "engine/core/Component.h"
#include "engine/core/Vector3.h"

namespace app {

// Swings its object back and forth along `amplitude` with the given period, from where it
// started; anything parented under it rides along.
class Oscillator : public engine::Component {
public:
    engine::Vector3 amplitude{1, 0, 0};
    float period = 2;

    static void Describe(engine::ComponentTypeBuilder<Oscillator>& b);
    void Start() override;
    void FixedUpdate() override;

private:
    engine::Vector3 origin;
    double startTime = 0;
};

} // namespace app

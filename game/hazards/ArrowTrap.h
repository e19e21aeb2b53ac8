#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Sequence.h"

#include <vector>

namespace engine {
class AudioSource;
}

namespace game {

class Arrow;

// A wall trap that shoots its arrows in order, 0.1 s apart, waits until every one has landed
// and slid back out, rests `delay` seconds and shoots again. The first volley comes
// `idleTimer` (1 s) after start.
class ArrowTrap : public engine::Component {
public:
    std::vector<engine::Ref<Arrow>> arrows;
    float power = 5;
    engine::Ref<engine::AudioSource> audioSource;
    float delay = 2;
    float idleTimer = 1;

    static constexpr float kBusy = 100000;
    static constexpr float kShotGap = 0.1f;
    static constexpr float kLandedCheck = 0.3f;

    static void Describe(engine::ComponentTypeBuilder<ArrowTrap>& b);

    void Update() override;

    // True while any of its arrows is in flight.
    bool AnyInFlight() const;

private:
    engine::Sequence DoShoot();
};

} // namespace game

#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Vector3.h"

#include <vector>

namespace game {
class EffectAbstract;
}

namespace app {

// Plays the effects of the demo scene one after another, `interval` seconds apart, each at
// its spot (a lightning effect from its spot to its `ends` point); the keys 1 to 9 play one
// at once and F the level-end fireworks.
class DemoEffectShow : public engine::Component {
public:
    std::vector<engine::Ref<game::EffectAbstract>> effects;
    std::vector<engine::Vector3> spots;
    std::vector<engine::Vector3> ends;
    float interval = 1.5f;

    static void Describe(engine::ComponentTypeBuilder<DemoEffectShow>& b);
    void Update() override;

private:
    void PlayEffect(size_t index);
    float wait = 0.5f;
    size_t next = 0;
};

} // namespace app

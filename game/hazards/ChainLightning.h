#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Vector2.h"
#include "game/hazards/LightningBolt.h"

#include <vector>

namespace engine {
class GameObject;
}

namespace game {

// A crackling chain of lightning: `chainLength` bolts, each from the last one's end to a fresh
// random point within two units, redrawn a hundred times a second.
class ChainLightning : public engine::Component {
public:
    // The jagged line and the straight glow line each bolt is cloned from.
    engine::Ref<engine::GameObject> lineTemplate;
    engine::Ref<engine::GameObject> lightTemplate;
    int chainLength = 3;
    // Jagged lines per bolt.
    int lightnings = 2;
    float segmentLength = 0.2f;

    double nextRefresh = 0;
    std::vector<LightningBolt> LightningBolts;
    std::vector<engine::Vector2> Targets;

    static constexpr float kReach = 2;
    static constexpr float kRefresh = 0.01f;

    static void Describe(engine::ComponentTypeBuilder<ChainLightning>& b);

    void Awake() override;
    void Update() override;

    // A fresh random target for every bolt, and every bolt active.
    void BuildChain();
};

} // namespace game

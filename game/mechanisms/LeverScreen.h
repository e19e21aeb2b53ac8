#pragma once

#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Vector3.h"

#include <vector>

namespace engine {
class GameObject;
class Transform;
} // namespace engine

namespace game {

// The status screen beside a lever: "on" with a spinning fan while the cameras it watches are
// powered, "off" otherwise.
class LeverScreen : public engine::Component {
public:
    engine::Ref<engine::Transform> fan;
    engine::Ref<engine::GameObject> on;
    engine::Ref<engine::GameObject> off;
    std::vector<engine::Color> colors;
    bool isActive = true;
    engine::Vector3 axis{0, 0, 1};

    // Degrees the fan turns per frame while on.
    static constexpr float kFanStep = 4;

    static void Describe(engine::ComponentTypeBuilder<LeverScreen>& b);

    void Start() override;
    void Update() override;
    void SetActive(bool active);
};

} // namespace game

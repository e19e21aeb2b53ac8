#pragma once

#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/render/IParticleCollisionReceiver.h"

namespace app {

// Counts the particle hits on its object and flashes its sprite for a moment on each, so the
// demo shows particles striking a collider.
class DemoParticleTarget : public engine::Component, public engine::IParticleCollisionReceiver {
public:
    engine::Color flashColor{1, 0.95f, 0.55f, 1};
    float flashSeconds = 0.08f;
    int hits = 0;

    static void Describe(engine::ComponentTypeBuilder<DemoParticleTarget>& b);
    void Start() override;
    void Update() override;
    void OnParticleCollision(engine::GameObject& other) override;

private:
    engine::Color restColor = engine::Color::White();
    float flashLeft = 0;
};

} // namespace app

#pragma once

#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/physics/ContactPoint2D.h"
#include "engine/render/SpriteShapeProfile.h"

#include <memory>
#include <vector>

namespace engine {
class SpriteShapeRenderer;
struct Collision2D;
} // namespace engine

namespace game {

// A wall of loose stones that gives way to a hard enough blow (a falling rock, a rolling
// block), never to a hero walking or jumping into it.
class BreakableWall : public engine::Component {
public:
    static constexpr int kContacts = 10;

    // The largest contact impulse it takes without breaking.
    float durable = 6.4f;
    engine::AudioClipPtr breakSFX;
    engine::Ref<engine::SpriteShapeRenderer> ctr;
    // One look per ten levels, as the ground's.
    std::vector<std::shared_ptr<engine::SpriteShapeProfile>> fillTextures;
    engine::ContactPoint2D contactPoints[kContacts];

    static void Describe(engine::ComponentTypeBuilder<BreakableWall>& b);

    void Start() override;
    void OnCollisionEnter2D(const engine::Collision2D& collision) override;

    // Breaks it when `impulse` is above `durable`; true when it did.
    bool Hit(float impulse);
};

} // namespace game

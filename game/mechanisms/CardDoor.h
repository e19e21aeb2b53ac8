#pragma once

#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Vector2.h"
#include "game/base/ColorType.h"

#include <cstdint>

namespace engine {
class Collider2D;
class SpriteRenderer;
} // namespace engine

namespace game {

// A key card lying in the level. A hero touching it carries it (shown over the heroes) until a
// card reader uses it up.
class CardDoor : public engine::Component {
public:
    uint32_t hero = 0;
    ColorType color = ColorType::Red;
    engine::Ref<engine::SpriteRenderer> sr;
    engine::AudioClipPtr collectionClip;
    // Where the matching card reader is, for the camera's one-time look at it.
    engine::Vector2 target;
    // Set by the first pickup, so two colliders of a hero in one step take it once.
    bool collected = false;

    static void Describe(engine::ComponentTypeBuilder<CardDoor>& b);

    void Start() override;
    void OnTriggerEnter2D(engine::Collider2D& other) override;
};

} // namespace game

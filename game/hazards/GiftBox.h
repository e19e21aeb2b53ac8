#pragma once

#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"
#include "game/base/GiftType.h"

#include <cstdint>
#include <limits>

namespace engine {
class Collider2D;
}

namespace game {

// A gift box in a level: a hero walking into it opens the special-gift offer of its `type`.
// It stays where it is; the offer decides when it goes, and each new entry opens it again.
class GiftBox : public engine::Component {
public:
    engine::AudioClipPtr collectSFX;
    GiftType type = GiftType::Coin;

    static void Describe(engine::ComponentTypeBuilder<GiftBox>& b);

    void Start() override;
    void OnTriggerEnter2D(engine::Collider2D& other) override;

    // Opens the offer, once per physics step: a hero's two colliders, or both heroes, entering
    // in one step open it once.
    void Open();

private:
    uint64_t openedAtStep = std::numeric_limits<uint64_t>::max();
};

} // namespace game

#pragma once

#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"

#include <vector>

namespace engine {
class Collider2D;
}

namespace game {

// A level coin: a hero walking into it counts one coin into the level's earnings (paid as 100
// on a first clear) and a pop-up shows what it is worth.
class Coin : public engine::Component {
public:
    std::vector<engine::AudioClipPtr> sfxs;
    // Checked first: a hero's two colliders in one step, or both heroes, take it once.
    bool collected = false;

    static void Describe(engine::ComponentTypeBuilder<Coin>& b);

    void OnTriggerEnter2D(engine::Collider2D& other) override;

    // Takes the coin; a second call does nothing.
    void Collect();
};

} // namespace game

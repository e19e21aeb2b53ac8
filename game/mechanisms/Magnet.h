#pragma once

#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"

#include <vector>

namespace engine {
class Collider2D;
}

namespace game {

// The coin-magnet pickup. A free one (placed by the level) is given once per player; any other
// is bought with a rewarded ad when a hero touches it.
class Magnet : public engine::Component {
public:
    std::vector<engine::AudioClipPtr> sfxs;
    bool isFree = false;
    // Checked first: a hero's two colliders in one step, or both heroes, take it once.
    bool collected = false;
    // An ad is being asked for: further touches wait for its answer, or for the hero to step
    // out (an ad that never answers must not lock the magnet).
    bool isAsking = false;

    static void Describe(engine::ComponentTypeBuilder<Magnet>& b);

    void Start() override;
    void OnTriggerEnter2D(engine::Collider2D& other) override;
    void OnTriggerExit2D(engine::Collider2D& other) override;

    // Hands the magnet over when `yes`; a second call does nothing.
    void Collect(bool yes, bool paid = false);
};

} // namespace game

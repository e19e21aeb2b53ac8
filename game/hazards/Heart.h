#pragma once

#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

#include <vector>

namespace engine {
class Collider2D;
class WorldText;
} // namespace engine

namespace game {

// A bonus-heart pickup. A free one is given once per install; any other is bought with a
// rewarded ad when a hero touches it. Its hearts fly to the HUD's heart icon and are added when
// the first one lands.
class Heart : public engine::Component {
public:
    std::vector<engine::AudioClipPtr> sfxs;
    engine::AudioClipPtr collectSFX;
    bool isFree = false;
    engine::Ref<engine::WorldText> bonusHeartText;
    // Checked first: a hero's two colliders in one step, or both heroes, take it once.
    bool collected = false;
    // An ad is being asked for: further touches wait for its answer, or for the hero to step
    // out (an ad that never answers must not lock the heart).
    bool isAsking = false;

    static void Describe(engine::ComponentTypeBuilder<Heart>& b);

    void Start() override;
    void OnTriggerEnter2D(engine::Collider2D& other) override;
    void OnTriggerExit2D(engine::Collider2D& other) override;

    // Hands the hearts over when `yes` (`paid`: an ad bought them); a second call does nothing.
    void Collect(bool yes, bool paid = false);
};

} // namespace game

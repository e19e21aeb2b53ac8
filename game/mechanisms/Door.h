#pragma once

#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Sequence.h"
#include "game/mechanisms/IOnTriggered.h"
#include "game/player/HeroContact.h"

#include <memory>
#include <vector>

namespace engine {
class GameObject;
class Sprite;
class SpriteRenderer;
class Transform;
} // namespace engine

namespace game {

// A hero's exit door. Its leaf slides up when its hero walks in carrying its key, and down
// again when the hero walks out. Its look changes every ten levels.
class Door : public engine::Component, public IOnTriggered, public HeroContact {
public:
    using SpriteList = std::vector<std::shared_ptr<const engine::Sprite>>;

    // Local heights of the leaf, closed and open.
    static constexpr float kClosedY = 1.041f;
    static constexpr float kOpenY = 3.2f;
    static constexpr float kArriveDistance = 0.002f;

    int id = 0;
    engine::AudioClipPtr doorOpenSFX;
    engine::AudioClipPtr doorCloseSFX;
    engine::Ref<engine::SpriteRenderer> frameSR;
    engine::Ref<engine::SpriteRenderer> doorSR;
    SpriteList frameSprites;
    SpriteList doorSprites;
    engine::Ref<engine::Transform> doorTransform;
    bool isTriggered = false;

    static void Describe(engine::ComponentTypeBuilder<Door>& b);

    void Start() override;

    // Trigger "Door": its hero, carrying its key, is home; leaving, it is not any more.
    bool ReactsTo(std::string_view tag) const override { return tag == "Door"; }
    void OnHeroEnter(PlayerController& hero, engine::Collider2D& area) override;
    void OnHeroExit(PlayerController& hero, engine::Collider2D& area) override;

    void OnActivated(engine::GameObject* obj) override;
    void OnReleased(engine::GameObject* obj) override;
    bool IsActive(bool = false) override { return true; }
    bool IsFan() override { return false; }

    // The sprite index for a level: one look per ten levels, cycling through the sprites.
    static int SpriteIndex(int level, int spriteCount);

private:
    engine::Sequence DoMove(float targetY, bool up);
};

} // namespace game

#pragma once

#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Sequence.h"
#include "game/player/HeroContact.h"

#include <array>
#include <vector>

namespace engine {
class GameObject;
class SkeletonAnimation;
class Transform;
} // namespace engine

namespace game {

// A cell holding two prisoners. Heroes bring their keys to it; when the required number has
// flown into its lock it opens, everyone cheers and the level is won.
class Prison : public engine::Component, public HeroContact {
public:
    int requireKey = 2;
    std::vector<engine::Ref<engine::SkeletonAnimation>> hostages;
    engine::Ref<engine::Transform> doorTransform;
    bool isTriggered = false;
    // Key icons in the lock, by hero id.
    std::vector<engine::Ref<engine::GameObject>> keys;
    engine::AudioClipPtr openSFX;
    engine::AudioClipPtr joySFX;
    engine::AudioClipPtr keySFX;
    engine::AudioClipPtr flySFX;
    engine::AudioClipPtr unlockSFX;
    int skinID = 0;
    engine::Ref<engine::GameObject> backDoor;
    std::array<int, 2> temp{0, 0};

    static void Describe(engine::ComponentTypeBuilder<Prison>& b);

    void Start() override;

    // Trigger "Prison": a hero carrying a key hands it over.
    bool ReactsTo(std::string_view tag) const override { return tag == "Prison"; }
    void OnHeroEnter(PlayerController& hero, engine::Collider2D& area) override;

    // A hero hands over key `index`; keys beyond the required number are ignored.
    void OnKey(int index);
    // Opens the prison (once).
    void OnActivated();
    // Key `index` has reached the lock.
    void OnKeyArrived(int index);

private:
    engine::Sequence DoTrigger();
};

} // namespace game

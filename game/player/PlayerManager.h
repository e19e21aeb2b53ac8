#pragma once

#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Singleton.h"
#include "engine/core/Vector2.h"

#include <memory>
#include <vector>

namespace engine {
class Sprite;
}

namespace game {

class PlayerController;

// The roster of a level's two heroes: selects one, switches between them, drives the camera's
// follow, counts the coin magnet down and declares the level won when both stand in their
// exit doors.
class PlayerManager : public engine::Component, public engine::LastWinsSingleton<PlayerManager> {
public:
    // Hero 0 and hero 1; left empty in content, the heroes under the same level root, by id.
    std::vector<engine::Ref<PlayerController>> players;
    engine::Ref<PlayerController> selectedPlayer;
    // Counts switches: the selected hero is players[index mod count].
    int index = 0;
    bool isFollow = true;
    // Added to the hero's position for the camera target.
    engine::Vector2 offset{0, -1};
    float magnetTime = 0;
    bool isMagnetActive = false;
    engine::AudioClipPtr switchSFX;
    // Camera follow factor; restarts from 0 at each switch and ramps to kMaxFollowSpeed.
    float speed = 0.2f;
    int lastTime = -1;
    bool isSwitching = false;

    static constexpr float kMaxFollowSpeed = 0.075f;
    static constexpr float kMagnetSeconds = 90;

    static void Describe(engine::ComponentTypeBuilder<PlayerManager>& b);

    void Start() override;
    void FixedUpdate() override;
    void OnDestroy() override;

    void Switch();
    void Zoom(bool isZoom);
    // Wins the level once both heroes are in their doors.
    void Check();
    void SetMagnet(bool active = true);
    void Joy();
    void PlayerLose();
    void UpdateSkin();
    void ChangeIndicator(std::shared_ptr<const engine::Sprite> sprite);
    void ReturnIndicator();
    void LeftDown();
    void LeftUp();
    void RightDown();
    void RightUp();
    void JumpDown();
    void OnClimbDown();
    void OnClimbUp();
    void Stop();
    void EquipMagnet(bool isEquip = true);

    // The hero being steered, or null.
    PlayerController* Selected() const;
    // A hero of the level lies dead (input stays off until it revives).
    bool IsAnyHeroDead() const;
    // Gives the on-screen controls back after a hold (a catch, a camera lesson) unless a hero
    // lies dead: its revival does that.
    static void GiveControlsBack();
    // Fills `players` from the heroes under the same level root when content left it empty.
    void CollectPlayers();
};

} // namespace game

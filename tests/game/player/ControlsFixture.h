#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/prefs/Prefs.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/mechanisms/MagnetIcon.h"
#include "game/player/CameraShake.h"
#include "game/player/ITriggerRemote.h"
#include "game/player/OnScreenKeyHandler.h"
#include "game/player/PlayerController.h"
#include "game/player/PlayerManager.h"
#include "game/ui/GameUI.h"
#include "support/EngineFixture.h"

#include <memory>
#include <string>

namespace game_player_test {

// A lever or hiding door as the remote button sees it: counts its calls, flips its state.
class FakeRemote : public engine::Component, public game::ITriggerRemote {
public:
    bool on = false;
    int calls = 0;
    std::shared_ptr<const engine::Sprite> onSprite, offSprite;

    void CallTriggerEvent() override {
        ++calls;
        on = !on;
    }
    bool IsTriggered() override { return on; }
    std::shared_ptr<const engine::Sprite> GetRemoteSprite() override {
        return on ? onSprite : offSprite;
    }
};

// What a level in play holds for the controls: the camera rig with one camera, the overlay
// with the buttons its operations show and hide, the HUD's magnet icon, and a level with two
// heroes (made in the order hero 1, hero 0) and their roster. Screen 1080 x 1920 unless a test
// sets another before MakeRig.
class ControlsFixture : public testing_support::EngineFixture {
protected:
    void SetUp() override {
        engine::Prefs::SetStore(nullptr);
        engine::Screen::Set(1080, 1920);
    }
    void TearDown() override {
        engine::Prefs::SetStore(nullptr);
        engine::Screen::Set(1080, 1920);
    }

    game::CameraShake* MakeRig(float sceneWidth = 7) {
        auto* go = engine::GameObject::Create("Rig");
        go->SetActive(false);
        auto* cam = engine::GameObject::Create("Cam", go->transform);
        cam->transform->SetLocalPosition({0, 0, -10});
        camera = cam->AddComponent<engine::Camera>();
        rig = go->AddComponent<game::CameraShake>();
        rig->cams = {cam};
        rig->sceneWidth = sceneWidth;
        rig->timeMove = 0.5f;
        rig->timeDelay = 1;
        go->SetActive(true);
        Frame();
        return rig;
    }

    game::OnScreenKeyHandler* MakeControls() {
        auto* go = engine::GameObject::Create("Controls");
        go->SetActive(false);
        auto button = [&](const char* name) {
            auto* b = engine::GameObject::Create(name, go->transform);
            b->AddComponent<engine::Image>();
            return b;
        };
        keys = go->AddComponent<game::OnScreenKeyHandler>();
        keys->leftBtn = button("Left");
        keys->rightBtn = button("Right");
        keys->jumpBtn = button("Jump");
        keys->switchBtn = button("Switch");
        keys->zoomBtn = button("Zoom");
        keys->climbBtn = button("Climb");
        keys->touchFilter = button("Filter");
        remoteButton = button("Remote");
        remoteButton->SetActive(false);
        keys->triggerRemoteObj = remoteButton;
        keys->handSprite = Shape("hand");
        go->SetActive(true);
        return keys;
    }

    // The HUD, only for its magnet countdown and switch display.
    void MakeHud() {
        auto* go = engine::GameObject::Create("GameUI");
        go->SetActive(false);
        hud = go->AddComponent<game::GameUI>();
        auto* magnet = engine::GameObject::Create("Magnet", go->transform);
        magnetIcon = magnet->AddComponent<game::MagnetIcon>();
        magnetText =
            engine::GameObject::Create("Time", magnet->transform)->AddComponent<engine::Text>();
        magnetIcon->timeText = magnetText;
        hud->magnetIcon = magnetIcon;
        go->SetActive(true);
        game::GameUI::Instance = hud;
    }

    game::PlayerController* AddHero(engine::GameObject* level, int id, engine::Vector2 at) {
        auto* go = engine::GameObject::Create("Hero " + std::to_string(id), level->transform);
        go->SetActive(false);
        go->transform->SetPosition({at.x, at.y, 0});
        auto* body = go->AddComponent<engine::Rigidbody2D>();
        body->SetGravityScale(0);
        auto* hero = go->AddComponent<game::PlayerController>();
        hero->id = id;
        go->SetActive(true);
        return hero;
    }

    // A level root holding hero 1 and hero 0 (in that order) and the roster; started.
    void MakeLevel(engine::Vector2 hero0At = {0, 0}, engine::Vector2 hero1At = {4, 0}) {
        level = engine::GameObject::Create("Level");
        hero1 = AddHero(level, 1, hero1At);
        hero0 = AddHero(level, 0, hero0At);
        roster = engine::GameObject::Create("PlayerManager", level->transform)
                     ->AddComponent<game::PlayerManager>();
        Frame();
    }

    // Everything at once, in the order a level starts.
    void MakeAll() {
        MakeRig();
        MakeControls();
        MakeHud();
        MakeLevel();
    }

    // Frames of one physics step each.
    void PhysicsSteps(int n) {
        for (int i = 0; i < n; ++i)
            Frame(0.02);
    }
    static std::shared_ptr<const engine::Sprite> Shape(const std::string& name) {
        return engine::Sprite::FromVector(engine::VectorSpriteDesc{}, name);
    }

    game::CameraShake* rig = nullptr;
    engine::Camera* camera = nullptr;
    game::OnScreenKeyHandler* keys = nullptr;
    engine::GameObject* remoteButton = nullptr;
    game::GameUI* hud = nullptr;
    game::MagnetIcon* magnetIcon = nullptr;
    engine::Text* magnetText = nullptr;
    engine::GameObject* level = nullptr;
    game::PlayerController* hero0 = nullptr;
    game::PlayerController* hero1 = nullptr;
    game::PlayerManager* roster = nullptr;
};

} // namespace game_player_test

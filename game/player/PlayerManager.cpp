/*
 * Runs the level's heroes as one roster: it passes the controls to the selected hero, moves the
 * camera after it and counts down the magnet that all heroes share. Start has to run first,
 * because it fills the hero list when content left it empty and picks the first hero. Switch then
 * moves the selection on, and the control methods reach the hero through Selected(), doing nothing
 * when there is none. FixedUpdate carries the camera ramp and the magnet clock, while key card
 * events change the markers over the heroes. Check finishes the level once both heroes are home.
 */
#include "game/player/PlayerManager.h"

#include "engine/core/EventChannel.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "game/base/GameEvents.h"
#include "game/base/PrefInfo.h"
#include "game/fx/SoundManager.h"
#include "game/level/LevelMap.h"
#include "game/player/CameraShake.h"
#include "game/player/HeroCelebration.h"
#include "game/player/HeroIndicator.h"
#include "game/player/OnScreenKeyHandler.h"
#include "game/player/PlayerController.h"

#include <algorithm>
#include <cmath>

namespace game {

namespace {
// The camera ramps to its full follow factor in 11 s worth of steps per unit: 0.83 s.
constexpr float kFollowRamp = 11;
constexpr float kZoomSize = 7.5f;

void SetMagnetIcon(bool shown) {
    engine::EventChannel<MagnetShown>::Raise({shown});
}

// Looks the component up on first use and keeps it in the hero's own field, so later calls skip
// the search. Returns null for an empty slot or a hero without the component.
HeroCelebration* Celebration(const engine::Ref<PlayerController>& ref) {
    PlayerController* hero = ref.Get();
    if (!hero) return nullptr;
    if (!hero->celebration) hero->celebration = hero->GetComponent<HeroCelebration>();
    return hero->celebration.Get();
}
} // namespace

void PlayerManager::Describe(engine::ComponentTypeBuilder<PlayerManager>& b) {
    ENGINE_FIELDS(b, players, isFollow, offset, switchSFX, speed);
    ENGINE_METHODS(b, Switch, Check, Joy, PlayerLose, UpdateSkin, ReturnIndicator, Stop);
}

PlayerController* PlayerManager::Selected() const {
    return selectedPlayer.Get();
}

// A list set in content keeps its order; a searched one is sorted by id, so slot 0 goes to the
// lowest id. A wrong number of heroes is only logged, which is why the other methods check for
// empty lists and slots.
void PlayerManager::CollectPlayers() {
    bool fromContent = !players.empty();
    if (!fromContent) {
        // The level's working copy: the object right below the level map, or, in a level
        // opened without one, the top of this object's tree.
        engine::Transform* root = transform;
        // Climbs one parent at a time and stops below the map, so the search that follows covers
        // this level's tree and not what else hangs under the map.
        while (engine::Transform* parent = root->Parent()) {
            if (parent->gameObject->GetComponent<LevelMap>()) break;
            root = parent;
        }
        std::vector<PlayerController*> found;
        root->gameObject->GetComponentsInChildren<PlayerController>(found, true);
        std::stable_sort(
            found.begin(), found.end(),
            [](const PlayerController* a, const PlayerController* b) { return a->id < b->id; });
        for (PlayerController* hero : found)
            players.emplace_back(hero);
    }
    // Filled slots are counted apart from the list size: three slots with one empty hold two
    // heroes, yet still fail the check.
    int present = 0;
    for (const auto& hero : players)
        if (hero) ++present;
    if (present != 2 || players.size() != 2)
        engine::Log::Error("PlayerManager on ", gameObject->name, ": the level has ", present,
                           fromContent ? " heroes set" : " heroes", ", it needs exactly two");
}

void PlayerManager::Start() {
    // Each level brings its own roster; the newest one is the one in play.
    ClaimInstance(this);
    // A carried key card shows over the heroes until a card reader uses it.
    engine::EventChannel<CardTaken>::Subscribe(
        [this](const CardTaken& e) {
            if (IsInstance(this)) ChangeIndicator(e.sprite);
        },
        this);
    engine::EventChannel<CardUsed>::Subscribe(
        [this](const CardUsed&) {
            if (IsInstance(this)) ReturnIndicator();
        },
        this);
    // Has to precede the selection and the magnet restore below, since both read the hero list.
    CollectPlayers();
    index = 0;
    selectedPlayer = players.empty() ? nullptr : players[0].Get();
    if (PlayerController* hero = Selected()) {
        hero->SetActiveIndicator(true);
        hero->isSelected = true;
        if (CameraShake* rig = CameraShake::Instance.Get())
            rig->MoveToValidPoint(hero->transform->Position());
    }
    engine::EventChannel<HeroSelected>::Raise({0});
    if (OnScreenKeyHandler* keys = OnScreenKeyHandler::Instance.Get()) keys->Clear();
    // The remaining magnet time is kept in preferences, so a magnet still running when a level
    // ends carries on in the next one.
    int stored = PrefInfo::kMagnetTime.Get();
    if (stored > int(kMagnetSeconds)) {
        // A pickup gives 90 s: more was never written by the game.
        engine::Log::Warning("PlayerManager: stored magnet time ", stored, " s, using ",
                             int(kMagnetSeconds));
        stored = int(kMagnetSeconds);
    }
    if (stored <= 0) {
        SetMagnetIcon(false);
    } else {
        isMagnetActive = true;
        SetMagnetIcon(true);
        magnetTime = float(stored);
        EquipMagnet(true);
    }
}

void PlayerManager::OnDestroy() {
    ReleaseInstance(this);
}

void PlayerManager::FixedUpdate() {
    float step = engine::Time::FixedDeltaTime();
    if (isFollow) {
        // The follow factor grows a little each step up to its cap. With a step of 0.02 s it gains
        // 0.02 / 11, about 0.0018.
        speed = std::min(speed + step / kFollowRamp, kMaxFollowSpeed);
        PlayerController* hero = Selected();
        CameraShake* rig = CameraShake::Instance.Get();
        if (hero && rig)
            rig->Follow(hero->transform->Position() + engine::Vector3(offset.x, offset.y, 0),
                        speed);
    }
    if (!isMagnetActive) return;
    if (magnetTime > 0) {
        magnetTime -= step;
        // Only a change of whole second is stored and announced, not every step. Truncation goes
        // toward zero, so the last step, say from 0.01 to -0.01, still gives 0 and not -1.
        int whole = int(std::trunc(magnetTime));
        if (whole != lastTime) {
            lastTime = whole;
            PrefInfo::kMagnetTime.Set(whole);
            engine::EventChannel<MagnetTimeLeft>::Raise({whole});
        }
    } else {
        // Reached on the step after the time ran out; clearing the flag makes this happen once.
        EquipMagnet(false);
        isMagnetActive = false;
    }
}

// Refills the time and does not add to it: a pickup with 40 s left starts again from 90.
void PlayerManager::SetMagnet(bool) {
    SetMagnetIcon(true);
    isMagnetActive = true;
    PrefInfo::kMagnetTime.Set(int(kMagnetSeconds));
    magnetTime = float(PrefInfo::kMagnetTime.Get());
    EquipMagnet(true);
}

// Every hero gets the change, not just the selected one, so the magnet stays on across a switch.
void PlayerManager::EquipMagnet(bool isEquip) {
    for (const auto& ref : players)
        if (PlayerController* hero = ref.Get()) hero->EquipMagnet(isEquip);
}

void PlayerManager::Switch() {
    if (players.empty()) return;
    if (PlayerController* old = Selected()) {
        // The old hero must be stopped before the selection moves: a key released afterwards is
        // sent to the new hero and would leave the old one running.
        old->OnStop();
        old->isSelected = false;
        old->SetActiveIndicator(false);
    }
    // Restarts the camera ramp, so the view eases over to the new hero.
    speed = 0;
    ++index;
    // The index keeps growing and only the slot wraps: with two heroes, index 3 gives slot 1.
    int slot = index % int(players.size());
    selectedPlayer = players[size_t(slot)].Get();
    PlayerController* hero = Selected();
    if (hero) {
        hero->SetActiveIndicator(true);
        hero->isSelected = true;
    }
    if (SoundManager* sound = SoundManager::Instance.Get(); sound && switchSFX)
        sound->PlaySFX(switchSFX, 1);
    // Listeners get the slot in the list, while the key handler below gets the hero's id; the two
    // numbers need not match.
    engine::EventChannel<HeroSelected>::Raise({slot});
    if (OnScreenKeyHandler* keys = OnScreenKeyHandler::Instance.Get(); keys && hero)
        keys->SwichPlayer(hero->id);
    isSwitching = true;
}

void PlayerManager::Zoom(bool isZoom) {
    // Following is switched off first, or the next physics step would pull the camera away from
    // the zoom target.
    isFollow = !isZoom;
    CameraShake* rig = CameraShake::Instance.Get();
    if (!rig) return;
    if (isZoom) {
        PlayerController* hero = Selected();
        engine::Vector3 at = hero ? hero->transform->Position() : engine::Vector3();
        // The target never drops below height 0: a hero at (3, -2) is framed at (3, 0), one at (3,
        // 4) where it stands.
        rig->ZoomIn(engine::Vector3(at.x, std::max(0.0f, at.y), 0), kZoomSize);
    } else {
        rig->ZoomOut();
    }
}

void PlayerManager::Check() {
    if (players.size() < 2) return;
    PlayerController* first = players[0].Get();
    PlayerController* second = players[1].Get();
    if (!first || !second || !first->isDone || !second->isDone) return;
    // Both heroes are deactivated before the map is looked up, so this holds even when no map is
    // loaded.
    first->isActive = false;
    second->isActive = false;
    if (PlayerController* hero = Selected()) hero->SetActiveIndicator(false);
    LevelMap* map = LevelMap::loaded.Get();
    if (!map) {
        engine::Log::Warning("PlayerManager: both heroes are home but no level map is loaded");
        return;
    }
    map->Finish();
}

void PlayerManager::Joy() {
    for (const auto& ref : players)
        if (HeroCelebration* cheer = Celebration(ref)) cheer->Win();
}

void PlayerManager::PlayerLose() {
    for (const auto& ref : players)
        if (HeroCelebration* cheer = Celebration(ref)) cheer->Lose();
}

void PlayerManager::UpdateSkin() {
    for (const auto& ref : players)
        if (PlayerController* hero = ref.Get()) hero->UpdateSkin();
}

void PlayerManager::ChangeIndicator(std::shared_ptr<const engine::Sprite> sprite) {
    for (const auto& ref : players)
        if (PlayerController* hero = ref.Get())
            if (HeroIndicator* marker = hero->indicator.Get()) marker->ShowCard(sprite);
}

void PlayerManager::ReturnIndicator() {
    for (const auto& ref : players)
        if (PlayerController* hero = ref.Get())
            if (HeroIndicator* marker = hero->indicator.Get()) marker->ReturnCard();
    if (players.empty()) return;
    // Picks the slot after the selected one, which with two heroes is the other hero: index 3
    // selects slot 1, and 4 % 2 gives slot 0. Its marker is hidden again because a card is shown
    // over both heroes.
    size_t other = size_t((index + 1) % int(players.size()));
    if (PlayerController* hero = players[other].Get()) hero->SetActiveIndicator(false);
}

void PlayerManager::LeftDown() {
    if (PlayerController* hero = Selected()) hero->OnMoveLeft();
}

void PlayerManager::LeftUp() {
    if (PlayerController* hero = Selected()) hero->OnStop();
}

void PlayerManager::RightDown() {
    if (PlayerController* hero = Selected()) hero->OnMoveRight();
}

void PlayerManager::RightUp() {
    if (PlayerController* hero = Selected()) hero->OnStop();
}

void PlayerManager::JumpDown() {
    if (PlayerController* hero = Selected()) hero->OnJump();
}

void PlayerManager::OnClimbDown() {
    if (PlayerController* hero = Selected()) hero->OnClimbDown();
}

// Ends a climb rather than starting one: on a ladder the hero drops its climbing state and goes
// idle. The jump touch flag is cleared on or off a ladder.
void PlayerManager::OnClimbUp() {
    PlayerController* hero = Selected();
    if (!hero) return;
    if (hero->onLadder) {
        hero->isClimbing = false;
        hero->Idle();
    }
    hero->isTouchingJump = false;
}

// Clears the movement flag directly instead of calling the hero's OnStop, and leaves a dead hero
// untouched.
void PlayerManager::Stop() {
    PlayerController* hero = Selected();
    if (hero && !hero->isDead) hero->isMoving = false;
}

bool PlayerManager::IsAnyHeroDead() const {
    for (const auto& ref : players)
        if (PlayerController* hero = ref.Get(); hero && hero->isDead) return true;
    return false;
}

// Controls stay locked while any hero in the current roster is dead. With no roster at all they
// are given back.
void PlayerManager::GiveControlsBack() {
    OnScreenKeyHandler* keys = OnScreenKeyHandler::Instance.Get();
    PlayerManager* roster = Instance.Get();
    if (keys && !(roster && roster->IsAnyHeroDead())) keys->isActive = true;
}

} // namespace game

#pragma once

// What gameplay tells the layers above it (docs/architecture.md): raised on
// engine::EventChannel<T>, heard by the HUD, panels, tutorials, analytics and effects, so the
// heroes and mechanisms include none of them.

#include <functional>
#include <memory>
#include <string_view>

#include "game/base/GameMode.h"
#include "game/base/GiftType.h"

namespace engine {
class GameObject;
class Sprite;
class Transform;
} // namespace engine

namespace game {

// A hero took a key card: its sprite shows over the heroes while it is carried.
struct CardTaken {
    std::shared_ptr<const engine::Sprite> sprite;
};

// A card reader used the carried card.
struct CardUsed {};

// Hero `hero` took its key `keyId` at `key`: the HUD flies it to its slot.
struct KeyTaken {
    int keyId = 0;
    engine::Transform* key = nullptr;
    engine::GameObject* hero = nullptr;
};

// A prison took key `keyId`: the HUD empties the key's slot and names it in `slot`, where the
// key's flight to the lock starts (null: no HUD, the key is in the lock at once).
struct KeyHandedIn {
    int keyId = 0;
    mutable engine::Transform* slot = nullptr;
};

// A hero died with no heart left: the continue offer opens and answers through `answer`
// (true: the player continued). `shown` tells the hero that an offer is open.
struct ContinueOffered {
    std::function<void(bool continued)> answer;
    mutable bool shown = false;
};

// A hazard (named as the level names it) killed a hero, or touched it to kill it.
struct HeroKilledBy {
    std::string_view hazard;
};

// A first-play tutorial showed: analytics counts it under `name` ("Tut_Level1_Version_1_4_5").
struct TutorialShown {
    std::string_view name;
};

// A dead hero's death has played out: a heart goes, or the continue offer opens.
struct HeroDeathOver {};

// A prison opened on skin `skinId`, which the player does not own yet: the result offers it.
struct PrisonerFreed {
    int skinId = -1;
};

// The player asked to play the level again from its start; `heard` when a director did.
struct LevelRestartAsked {
    mutable bool heard = false;
};

// The player gave the level up (out of hearts, no continue); `heard` when a director did.
struct LevelGivenUp {
    mutable bool heard = false;
};

// The player asked for the next level after a result; `heard` when a director did.
struct LevelNextAsked {
    mutable bool heard = false;
};

// The player asked to leave the level for the home screen; `heard` when a director did.
struct HomeAsked {
    mutable bool heard = false;
};

// The result's end was skipped: what the level earned is credited now; `heard` when a
// director did.
struct EarnedCreditAsked {
    mutable bool heard = false;
};

// The result panel credited what the level earned: the director holds nothing more to credit.
struct EarnedCredited {
    mutable bool heard = false;
};

// The player chose level `level` of `mode` to play (a random Block level, a challenge);
// `heard` when the boot director did.
struct LevelPlayAsked {
    int level = 1;
    GameMode mode = GameMode::Block;
    mutable bool heard = false;
};

// The player chose random replays of the Block levels: LevelInPlay::isRandom turns on;
// `heard` when a level director did.
struct RandomLevelsChosen {
    mutable bool heard = false;
};

// The player asked to play on in the Block levels (after a challenge mode's last level): the
// next unplayed one, or home without a heart; `heard` when a level director did.
struct NormalLevelAsked {
    mutable bool heard = false;
};

// The player asked to start level `level` of `mode` now; `heard` when a level director did.
struct LevelStartAsked {
    int level = 1;
    GameMode mode = GameMode::Block;
    mutable bool heard = false;
};

// The player earned a skip of the level: it counts as cleared and the next one starts;
// `heard` when a level director did.
struct LevelSkipAsked {
    mutable bool heard = false;
};

// The level in play is to close (its objects go); `heard` when a level director did.
struct LevelCloseAsked {
    mutable bool heard = false;
};

// The home screen is to be built; `heard` when the boot director did.
struct HomeScreenAsked {
    mutable bool heard = false;
};

// The player chose IQ pack `pack` on the home screen; `heard` when the boot director did.
struct IqPackAsked {
    int pack = 0;
    mutable bool heard = false;
};

// A rewarded ad was asked for and none has loaded yet: the wait shows.
struct RewardedAdAwaited {};

// The rewarded ad played to its reward: the wait closes.
struct RewardedAdRewarded {};

// The awaited rewarded ad failed, or did not come in time: the wait offers a retry.
struct RewardedAdFailed {};

// A rewarded ad cannot be asked for without a connection: the player is told (`shown`).
struct NoInternetForAd {
    mutable bool shown = false;
};

// The roster put hero `slot` (0 or 1) in play: at a level's start and on every switch.
struct HeroSelected {
    int slot = 0;
};

// The magnet pickup's time shows, or goes, with the magnet.
struct MagnetShown {
    bool shown = false;
};

// The magnet's whole seconds left changed.
struct MagnetTimeLeft {
    int seconds = 0;
};

// A paid magnet pickup asks for the player's yes (a rewarded ad); `answer(true)` hands it over.
// `heard` when the ad hub took the request.
struct MagnetAdAsked {
    std::function<void(bool earned)> answer;
    mutable bool heard = false;
};

// A hero took the coin magnet; `paid` when a rewarded ad bought it.
struct MagnetCollected {
    bool paid = false;
};

// A hero took a level coin: the level director counts it into the level's earnings and tells
// in `isReplay` that the level was cleared before (the coin then pays 1, not 100); `heard`
// when a director counted it.
struct CoinPicked {
    mutable bool isReplay = false;
    mutable bool heard = false;
};

// The level in play was won; `firstClear` when it had not been cleared before.
struct LevelWon {
    bool firstClear = false;
};

// A paid heart pickup asks for the player's yes (a rewarded ad); `answer(true)` hands it over.
// `heard` when the ad hub took the request.
struct HeartAdAsked {
    std::function<void(bool earned)> answer;
    mutable bool heard = false;
};

// A hero took a heart pickup (`paid`: a rewarded ad bought it): its hearts fly to `target`, the
// heart icon the HUD names (null: no HUD; they are given at once).
struct HeartCollected {
    bool paid = false;
    mutable engine::Transform* target = nullptr;
};

// A hero walked into gift box `box`, which offers gift `type`: the special-gift offer opens
// on it; `heard` when a panel took it. The box stays until the offer says.
struct GiftBoxOpened {
    engine::GameObject* box = nullptr;
    GiftType type = GiftType::Coin;
    mutable bool heard = false;
};

// A rewarded skip paid out: the level in play is won at once, without the cheer's wait, and
// counts as cleared; `heard` when a level director did.
struct InstantWinAsked {
    mutable bool heard = false;
};

// A security camera spotted a hero and opens fire: the level's light flashes the alarm.
struct CameraAlarmRaised {};
// Its volley is over: the light goes back to how it was.
struct CameraAlarmEnded {};

// Economy: the player pressed a coin, gem or heart counter, and the shop opens with a click;
// `heard` when a shop did.
struct CoinShopAsked {
    mutable bool heard = false;
};

// The player pressed a heart counter: the heart shop opens with a click; `heard` when it did.
struct HeartShopAsked {
    mutable bool heard = false;
};

} // namespace game

#pragma once

#include <array>
#include <string_view>

namespace game::HeroAnimations {

// The animation and skin names the hero plays: a contract with the hero and fairy skeletons.
// The controller plays these constants, and the skeleton test checks every one exists.

// Played followed by kMagnetSuffix while the coin magnet is equipped.
inline constexpr const char* kRun = "run";
inline constexpr const char* kRun2 = "run2";
inline constexpr const char* kRun100 = "100_run";
inline constexpr const char* kRun102 = "102_run";
inline constexpr const char* kJump = "jump";
inline constexpr const char* kJump102 = "102_jump";
inline constexpr const char* kFallDown = "falldown";
inline constexpr const char* kLand = "falldown2";
inline constexpr const char* kIdle = "idle1";

inline constexpr const char* kMagnetSuffix = "(magnet)";

// Pushing: a wall takes the usual suffix, a box its own spelling, as the skeleton has them.
inline constexpr const char* kPush = "push";
inline constexpr const char* kPushWall = "push_wall";
inline constexpr const char* kPushMagnet = "push(manet)";
inline constexpr const char* kPushWallMagnet = "push_wall(magnet)";

// Never suffixed.
inline constexpr const char* kWave = "wavehand";
inline constexpr const char* kClimb = "goupstairs";
inline constexpr const char* kZipline = "zipline";
inline constexpr const char* kWinPrefix = "win"; // win1 .. win5
inline constexpr int kWinCount = 5;
inline constexpr int kLoseCount = 4; // a lost level cheers with win1 .. win4

inline constexpr const char* kDie = "die";
inline constexpr const char* kDieBurn = "die_burn";
inline constexpr const char* kDieBlack = "die_black";
inline constexpr const char* kDieSpider = "die2";
inline constexpr const char* kDieLaser = "die_laze";
inline constexpr const char* kDetected = "be detected";
inline constexpr const char* kDetected2 = "be detected2";
// Coloured water: "die" followed by the water's type.
inline constexpr const char* kDieWater0 = "die0";
inline constexpr const char* kDieWater1 = "die1";

// Fairy companion.
inline constexpr const char* kFairyFloat = "a";
inline constexpr const char* kFairyHurry = "harry";

inline constexpr std::array<std::string_view, 9> kSuffixed = {
    kRun, kRun2, kRun100, kRun102, kJump, kJump102, kFallDown, kLand, kIdle};
inline constexpr std::array<std::string_view, 21> kPlain = {
    kPush,     kPushWall,  kPushMagnet, kPushWallMagnet, kWave,      kClimb,     kZipline,
    "win1",    "win2",     "win3",      "win4",          "win5",     kDie,       kDieBurn,
    kDieBlack, kDieSpider, kDieLaser,   kDetected,       kDetected2, kDieWater0, kDieWater1};

// Skins whose looks change the hero's animations or bring a fairy.
inline constexpr int kSkinRun2 = 2;
inline constexpr int kSkinFairyFloat = 100;
inline constexpr int kSkinFairy101 = 101;
inline constexpr int kSkinRun102 = 102;
inline constexpr int kSkinFairy104 = 104;

inline constexpr std::array<std::string_view, 6> kFairySkins = {"1",     "2",     "101_1",
                                                                "101_2", "104_1", "104_2"};
inline constexpr std::array<std::string_view, 2> kFairyAnimations = {kFairyFloat, kFairyHurry};

} // namespace game::HeroAnimations

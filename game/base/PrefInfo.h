#pragma once

#include "engine/core/DateTime.h"
#include "engine/core/Event.h"
#include "game/base/GameMode.h"
#include "game/base/PrefKey.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace game {

// Every value the game keeps on the device, over the preference store. Each write goes straight
// to the store; there is no save. Accessors cover the values with rules of their own; the
// fixed keys below give the exact text and default for the classes that read and write their
// own keys, and the Key functions build the composite ones.
class PrefInfo {
public:
    PrefInfo() = delete;

    // Level progress.
    static constexpr IntPrefKey kGiftProgress{"GiftProgress", 0};
    static constexpr IntPrefKey kRate{"Rate", 0};
    // Wallet and in-level pickups.
    static constexpr IntPrefKey kCoin{"Coin", 0};
    static constexpr IntPrefKey kGem{"Gem", 0};
    static constexpr IntPrefKey kGemCheck{"GemCheck", 0};
    static constexpr IntPrefKey kHeart{"Heart", 1};
    static constexpr IntPrefKey kMoreHeart{"More Heart", 3};
    static constexpr IntPrefKey kBonusHeart{"Bonus Heart", 3};
    static constexpr IntPrefKey kFreeHeart{"FreeHeart", 0};
    static constexpr IntPrefKey kFreeMagnetCollect{"FreeMagnetCollect", 0};
    static constexpr IntPrefKey kMagnetTime{"MagnetTime", 0};
    // Skins. One current skin whatever its type: the text Skin followed by the digit 0.
    static constexpr IntPrefKey kSkin{"Skin0", 0};
    static constexpr IntPrefKey kTrialSkin{"TrialSkin", -1};
    static constexpr IntPrefKey kBeforeTrialSkin{"BeforeTrialSkin", 0};
    static constexpr const char* kLastTrialTime = "LastTrialTime";
    static constexpr IntPrefKey kBuyCount{"BuyCount", 0};
    // Meta-game timers and counters.
    static constexpr const char* kLastSpinTime = "LastSpinTime";
    static constexpr IntPrefKey kFirstSpin{"FirstSpin", 0};
    static constexpr IntPrefKey kDailyStreak{"DailyStreek", 0};
    static constexpr const char* kLastRewardTime = "LastRewardTime";
    static constexpr IntPrefKey kTimeBetweenPopup{"TimeBetweenPopup", 90};
    // One-time tutorial flags.
    static constexpr IntPrefKey kFirstTut{"FirstTut", 0};
    static constexpr IntPrefKey kFirstTutHand{"FirstTutHand", 0};
    static constexpr IntPrefKey kMoveTut{"MoveTut", 0};
    static constexpr IntPrefKey kZoomTut{"ZoomTut", 0};
    static constexpr IntPrefKey kSwitchTut{"SwitchTut", 0};
    static constexpr IntPrefKey kSwitchTut2{"SwitchTut2", 0};
    static constexpr IntPrefKey kSwitchTut3{"SwitchTut3", 0};
    static constexpr IntPrefKey kHandTut{"HandTut", 0};
    static constexpr IntPrefKey kCamTut{"CamTut", 0};
    static constexpr IntPrefKey kHideDoorTut{"HideDoorTut", 0};
    static constexpr IntPrefKey kFirstSpinTut{"FirstSpinTut", 0};
    static constexpr IntPrefKey kFirstDailyGiftTut{"FirstDailyGiftTut", 0};
    // Settings and language.
    static constexpr IntPrefKey kSoundOn{"SoundOn", 1};
    static constexpr IntPrefKey kMusicOn{"MusicOn", 1};
    static constexpr IntPrefKey kVibration{"Vibration", 1};
    static constexpr IntPrefKey kRandomLevel{"RandomLevel", 1};
    static constexpr TextPrefKey kLanguage{"Language", "en"};
    // Session, analytics and ads.
    static constexpr IntPrefKey kNewUser{"NewUser", 0};
    static constexpr IntPrefKey kCountSession{"CountSession", 1};
    static constexpr IntPrefKey kATTPopupCount{"ATTPopupCount", 0};
    static constexpr const char* kTimeToShowAds = "TimeToShowAds";
    static constexpr TextPrefKey kAdSettingLevel{"AdSetting_level", "3,15,35,60,100"};
    static constexpr TextPrefKey kAdSettingPlay{"AdSetting_play", "3,2,2,2,2"};
    static constexpr TextPrefKey kAdSettingTimeNormal{"AdSetting_time_normal", "45,45,50,55,55"};
    static constexpr TextPrefKey kAdSettingTimeReward{"AdSetting_time_reward", "15"};
    // Local copies of remote configuration.
    static constexpr TextPrefKey kNewGame{"NewGame", ""};
    static constexpr TextPrefKey kPopUpInternet{"PopUpInternet", "TRY AGAIN"};
    static constexpr TextPrefKey kSkinRescueSkip{"SkinRescueSkip", "Lose it"};
    static constexpr IntPrefKey kMoveCam{"MoveCam", 0};
    static constexpr IntPrefKey kLevelABTest{"LevelABTest", 0};
    // Developer switch.
    static constexpr IntPrefKey kTestTestLevel{"TESTTESTLEVEL", 0};
    // Written but never read.
    static constexpr IntPrefKey kKey{"Key", 0};
    static constexpr IntPrefKey kCountGameToShowAds{"CountGameToShowAds", 0};
    static constexpr IntPrefKey kLevelShowRate{"level_show_rate", 0};

    // What a missing "TimeToShowAds" reads: long enough ago that the first ad is never held back.
    static engine::DateTime TimeToShowAdsDefault() { return engine::DateTime(1990, 1, 1); }

    // a + b, held at the ends of the int range instead of wrapping round: every counter the game
    // adds to goes through it, so a hostile stored value cannot turn a gain into a loss.
    static int SaturatingAdd(int a, int b);

    // Composite keys: plain concatenations, modes by name, integers in plain decimal.
    static std::string TotalUnlockedLevelKey(GameMode mode);
    static std::string StatsKey(int level, GameMode mode);
    static std::string DidShowKey(int row, int index);
    static std::string LockKey(int id, int type);
    static std::string AdCountKey(int id, int type);
    static std::string AchievementLevelKey(int id);
    static std::string AchievementProgressKey(int id);
    static std::string AchievementNoticeKey(int id, int tier);

    // Progress counts from 1: a stored value below it reads 1 (logged).
    static int GetTotalUnlockedLevel(GameMode mode);
    static void SetTotalUnlockedLevel(int total, GameMode mode);
    // One level more, stopping at the top of the range rather than wrapping round.
    static void AdvanceTotalUnlockedLevel(GameMode mode);

    // Two digits: the star mark ('0' never cleared, '3' cleared) and the unlocked flag. A missing
    // key, or one whose first character is not a digit, reads "01" for level 1 and "00" otherwise.
    static std::string GetLevelStats(int level, GameMode mode);
    static void SetLevelStats(int level, GameMode mode, int totalStar, bool isUnlocked);
    // The star mark of GetLevelStats as a number: 0 tells a first clear from a replay.
    static int GetLevelStar(int level, GameMode mode);

    // Never below 0, whatever is stored; AddRewardProgress stops at the top of the range.
    static int GetRewardProgress();
    static void SetRewardProgress(int value);
    static void AddRewardProgress(int amount);

    static int GetCoin();
    static void SetCoin(int value);
    static void AddCoin(int amount);
    static int GetGem();
    static void SetGem(int value);
    static void AddGem(int amount);
    // Never below 0, whatever is stored.
    static int GetHeart();
    static void SetHeart(int value);

    static int Get_MoreHeart();
    static void Set_MoreHeart(int value);
    static int Get_BonusHeart();
    static void Set_BonusHeart(int value);
    static int Get_MoveCam();
    static void Set_MoveCam(int value);
    static int Get_LevelABTest();
    static void Set_LevelABTest(int value);

    // `type` is ignored: there is one current skin.
    static int GetCurrentSkin(int type = 0);
    static void SetCurrentSkin(int c, int type);
    // Skin (0, 0) is always owned; any other counts as owned when its key is not 0.
    static bool IsUnlocked(int id, int type);
    static void SetUnlocked(int id, bool active, int type);
    static int GetTrialSkin();
    static void SetTrialSkin(int value);
    static int GetBeforeTrialSkin();
    static void SetBeforeTrialSkin(int value);
    // Read only while a trial runs; a missing or unreadable time reads as long past, so a trial
    // with a lost start time ends rather than running for ever.
    static engine::DateTime GetLastTrialTime();
    static void SetLastTrialTime(engine::DateTime time);
    static int GetAdCount(int id, int type);
    static void SetAdCount(int id, int type, int adCount);

    // First read on a fresh store: a day ago, written so later reads agree.
    static engine::DateTime GetLastSpinTime();
    static void SetLastSpinTime(engine::DateTime time);
    // Never below 0, whatever is stored.
    static int GetDailyStreak();
    static void SetDailyStreak(int value);
    static void AddDailyStreak(int amount);
    // A date only. First read on a fresh store: midnight two days ago, written.
    static engine::DateTime GetLastRewardTime();
    static void SetNextRewardTime(engine::DateTime time);

    static int GetAchivementLevel(int id);
    static void SetAchivementLevel(int id, int c);
    static int GetAchivementProgress(int id);
    // Writes, then announces the id so the achievements can check it.
    static void SetAchivementProgress(int id, int c);
    static inline engine::Event<int> onAchivementProgress;

    // A stored date-time. A missing key reads `fallback` (written first when `writeWhenMissing`);
    // a text that does not parse is logged and replaced by `fallback`. `shortForm` keeps only the
    // date.
    static engine::DateTime GetDateTime(std::string_view key, engine::DateTime fallback,
                                        bool writeWhenMissing, bool shortForm = false);
    static void SetDateTime(std::string_view key, engine::DateTime time, bool shortForm = false);
};

} // namespace game

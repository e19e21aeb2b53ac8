/*
 * Runs start-up and the passage from the home screen into a level. Awake adjusts stored values,
 * registers for requests and starts DelaySetUp, which sets up the language, builds the home screen
 * and fades the loading overlay. A request to play goes through PlayChallenge, which turns away
 * levels that don't exist or aren't open, then PrepareLevel, which hands the level to
 * GameController after a short delay. `isPreparing` guards that delay, and the home screen's
 * `isStarted` tells whether a level has been launched from it.
 */
#include "game/flow/Controller.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/device/Device.h"
#include "engine/prefs/Prefs.h"
#include "engine/ui/Image.h"
#include "game/base/DeveloperSwitches.h"
#include "game/base/GameEvents.h"
#include "game/base/LevelCount.h"
#include "game/base/LevelInPlay.h"
#include "game/base/PrefInfo.h"
#include "game/economy/CoinManager.h"
#include "game/economy/HeartManager.h"
#include "game/flow/GameController.h"
#include "game/flow/HearRequest.h"
#include "game/flow/LevelManager.h"
#include "game/fx/SoundManager.h"
#include "game/localization/Localization.h"
#include "game/localization/TextFormat.h"
#include "game/services/AdPanel.h"
#include "game/services/AppTrackingListenner.h"
#include "game/services/FireBaseManager.h"
#include "game/services/LocalNotificationManager.h"
#include "game/ui/FinishChallengePanel.h"
#include "game/ui/FinishEndlessPanel.h"
#include "game/ui/GameUI.h"
#include "game/ui/Home.h"
#include "game/ui/MenuController.h"
#include "game/ui/MessagePanel.h"
#include "game/ui/RatePanel.h"
#include "game/ui/UiHooks.h"

#include <algorithm>

namespace game {

namespace {
// Seconds between accepting a level and setting it up; further requests are dropped meanwhile.
constexpr float kPrepareDelay = 0.48f;
// The last session number that CountLaunch still reports.
constexpr int kLaunchesCounted = 4;
constexpr int kDeveloperWealth = 999999;
constexpr int kDeveloperBlockProgress = 97;

// Through the wallet when it is up already, so what it shows stays true.
void SetCoins(int coins) {
    if (CoinManager* wallet = CoinManager::Instance.Get()) return wallet->UpdateCoin(coins);
    PrefInfo::SetCoin(coins);
}
void SetGems(int gems) {
    if (CoinManager* wallet = CoinManager::Instance.Get()) return wallet->UpdateGem(gems);
    PrefInfo::SetGem(gems);
}

engine::Image* FirstChildImage(engine::GameObject* overlay) {
    // The fading Image has to sit on the overlay's first child. A missing overlay, child or
    // component leaves the caller without an image, and it skips the fade.
    if (!overlay || overlay->transform->ChildCount() == 0) return nullptr;
    return overlay->transform->GetChild(0)->gameObject->GetComponent<engine::Image>();
}
// The panels reach sound, the HUD and the level through these hooks.
void WireUiHooks() {
    UiHooks::playSfx = [](std::string_view name, float volume) {
        SoundManager* sound = SoundManager::Instance.Get();
        if (!sound) return;
        // The index found is cast to SFX, so kSFXNames has to keep the order of the enum.
        for (int i = 0; i < kSFXCount; ++i)
            if (name == kSFXNames[i]) return sound->PlaySFX(static_cast<SFX>(i), volume);
        engine::Log::Warning("no sound effect named ", name);
    };
    UiHooks::playClip = [](const engine::AudioClipPtr& clip, float volume) {
        if (SoundManager* sound = SoundManager::Instance.Get()) sound->PlaySFX(clip, volume);
    };
    UiHooks::setHudCanBack = [](bool canBack) {
        if (GameUI* hud = GameUI::Instance.Get()) hud->canBack = canBack;
    };
}
} // namespace

void Controller::Describe(engine::ComponentTypeBuilder<Controller>& b) {
    ENGINE_FIELDS(b, loadingObj, loading, adPanel, isTest, testLevel, testAD, iqUnlockLevel);
    ENGINE_METHODS(b, SetUpHome, ShowLoading, QuickSkip);
}

void Controller::Awake() {
    // Clears flags set by content before anything below reads them, so they have no effect where
    // the switches aren't allowed.
    if (!kDeveloperSwitchesAllowed) isTest = testLevel = testAD = false;
    engine::Time::SetTargetFrameRate(60);
    // The hooks, one-time grants, start-up sequence and request handlers belong to the Controller
    // that wins the claim, so they aren't set up twice.
    if (ClaimInstance(this)) {
        DeveloperSwitches::freeRewardedAds = testAD;
        DeveloperSwitches::isTest = isTest;
        WireUiHooks();
        // One gem for every Block level cleared before gems existed.
        if (PrefInfo::kGemCheck.Get() == 0) {
            PrefInfo::kGemCheck.Set(1);
            // The unlocked level is one ahead of the cleared ones: with level 8 unlocked, 7 are
            // cleared and 7 gems are given.
            SetGems(PrefInfo::GetTotalUnlockedLevel(GameMode::Block) - 1);
        }
        // The stored flag keeps later launches from resetting the coins, gems and progress of a
        // test store.
        if (testLevel && PrefInfo::kTestTestLevel.Get() == 0) {
            PrefInfo::kTestTestLevel.Set(1);
            SetCoins(kDeveloperWealth);
            SetGems(kDeveloperWealth);
            PrefInfo::SetTotalUnlockedLevel(kDeveloperBlockProgress, GameMode::Block);
        }
        StartSequence(DelaySetUp());
        // The panels ask for a level to play.
        HearRequest<LevelPlayAsked>(
            this, [this](const LevelPlayAsked& asked) { PlayChallenge(asked.level, asked.mode); });
        HearRequest<HomeScreenAsked>(this, &Controller::SetUpHome);
        HearRequest<IqPackAsked>(this,
                                 [this](const IqPackAsked& asked) { PlayIQPack(asked.pack); });
    }
    if (AdPanel* banner = adPanel.Get()) banner->Init();
    if (isTest) {
        // The wallet caps what it loads, so it will hold 100 hearts although more is stored.
        PrefInfo::SetHeart(kDeveloperWealth);
        // The wallet may have read its count already.
        if (HeartManager* hearts = HeartManager::Instance.Get()) hearts->Load();
        SetCoins(kDeveloperWealth);
    }
    CountLaunch();
}

void Controller::OnDestroy() {
    // A token of 0 stands for no handler added, as when this object goes before DelaySetUp has
    // registered one.
    if (languageToken != 0) Localization::Instance().RemoveOnSwitchLanguageDelegate(languageToken);
    // A surplus Controller must not reset switches that the instance set, and the question has to
    // be asked before ReleaseInstance gives the claim up.
    if (IsInstance(this)) DeveloperSwitches::freeRewardedAds = DeveloperSwitches::isTest = false;
    ReleaseInstance(this);
}

void Controller::CountLaunch() {
    // Unlocked level 1 means no Block level is cleared yet. The mark is not taken back here, so
    // the player's later launches are counted as well.
    if (PrefInfo::GetTotalUnlockedLevel(GameMode::Block) == 1) PrefInfo::kNewUser.Set(1);
    if (PrefInfo::kNewUser.Get() != 1) {
        PrefInfo::kCountSession.Set(2);
        return;
    }
    int n = PrefInfo::kCountSession.Get();
    // Session 4 is still logged and leaves the count at 5; from then on launches stop here.
    if (n > kLaunchesCounted) return;
    if (engine::Device::Network().IsReachable())
        FireBaseManager::Log("Count_InternetConnected_" + FireBaseManager::GetLevel(n));
    FireBaseManager::Log("Count_Session_" + FireBaseManager::GetLevel(n));
    PrefInfo::kCountSession.Set(n + 1);
}

engine::Sequence Controller::DelaySetUp() {
    engine::GameObject* overlay = loadingObj.Get();
    if (overlay) overlay->SetActive(true);
    // Held as a Ref because the image may be destroyed while the sequence waits between frames.
    engine::Ref<engine::Image> image = FirstChildImage(overlay);
    // Every object of the scene has had its first frame: panels and the home screen are known.
    co_await engine::NextFrame();
    // A vocabulary that cannot be read leaves the built-in mode names; start-up goes on.
    try {
        // The handler captures a Ref and not `this`, so a language switch after this object is
        // gone finds null and does nothing.
        engine::Ref<Controller> self(this);
        languageToken = Localization::Instance().AddOnSwitchLanguageDelegate([self] {
            if (Controller* director = self.Get()) director->OnLanguageChanged();
        });
        // Fills in the names for the present language without waiting for a switch.
        OnLanguageChanged();
    } catch (const std::exception& error) {
        engine::Log::Error("Controller: language set-up failed: ", error.what());
    }
    // Comes after the language step, so the localized mode names are in place when the home screen
    // is built.
    SetUpHome();
    co_await engine::NextFrame();
    if (engine::Image* shown = image.Get()) {
        float alpha = shown->Alpha();
        while (alpha > 0) {
            // Alpha drops by the frame's duration, so an opaque overlay takes about a second to
            // clear whatever the frame rate.
            alpha -= engine::Time::DeltaTime();
            if (engine::Image* still = image.Get()) still->SetAlpha(std::max(alpha, 0.0f));
            co_await engine::NextFrame();
        }
    }
    // Done even when no image was found; otherwise the overlay would stay up over the home screen.
    if (engine::GameObject* still = loadingObj.Get()) still->SetActive(false);
    if (LocalNotificationManager* reminders = LocalNotificationManager::Instance.Get())
        reminders->Init();
}

void Controller::OnLanguageChanged() {
    for (int i = 0; i < kGameModeCount; ++i) {
        std::string id = "Common/Mode" + std::to_string(i);
        // Getting the key itself back, such as "Common/Mode0", is treated like an empty text.
        std::string text = UiHooks::Localize(id);
        // No vocabulary entry yet: the built-in name stays.
        if (!text.empty() && text != id) MODE_NAMES[size_t(i)] = text;
    }
}

int Controller::GetTotalLevel(GameMode mode) {
    return LevelCount::Of(mode);
}

// One less than the highest unlocked Block level, which is first held to the level count. With 200
// levels, 8 unlocked gives 7, while 201 unlocked gives 199.
int Controller::GetMaxNormalLevel() {
    // Never below 0, also while Block has no levels.
    return std::max(0, std::min(PrefInfo::GetTotalUnlockedLevel(GameMode::Block),
                                GetTotalLevel(GameMode::Block)) -
                           1);
}

int Controller::GetMaxLevel(GameMode mode) {
    return ChallengeUnlock::MaxLevel(mode);
}

int Controller::IsAtUnlockLevel(int currentLevel, bool& isFirst, int& index) {
    // Reads only row 0 of the table, from the last column down, so a level listed twice reports
    // its later column. Even columns set `isFirst`. The result is 0 for a match, or -1 with
    // `index` at -1 as well.
    for (int column = kUnlockColumns - 1; column >= 0; --column) {
        if (levelChallengeUnlock[0][column] == currentLevel) {
            index = column;
            isFirst = column % 2 == 0;
            return 0;
        }
    }
    index = -1;
    isFirst = false;
    return -1;
}

void Controller::PlayIQPack(int pack) {
    if (pack < 0 || pack >= int(iqUnlockLevel.size())) {
        engine::Log::Error("Controller: no IQ pack ", pack);
        return;
    }
    int requirement = iqUnlockLevel[size_t(pack)];
    // Packs open by progress in the Block mode, not by IQ levels played.
    if (GetMaxNormalLevel() < requirement) {
        MessagePanel* message = MessagePanel::Instance.Get();
        if (!message) return;
        // A requirement of 999 is announced as coming soon, not as a level to reach.
        if (requirement == 999)
            message->SetUp(UiHooks::Localize("/Message/ComingSoonText"));
        else
            message->SetUp(UiHooks::Localize("/Common/ThisModeWillBeUnlockAtText") + " " +
                           std::to_string(requirement));
        return;
    }
    // Once a level has been launched, a further press must not change the pack or the stored IQ
    // level.
    if (Home* home = Home::Instance.Get(); home && home->isStarted) return;
    iqPack = pack;
    int u = PrefInfo::GetTotalUnlockedLevel(GameMode::IQ);
    int base = 10 * pack;
    // Pack 2 covers levels 21 to 30. A stored 25 resumes there, while 20 or 31 lies outside the
    // pack and starts it at 21.
    int level = base < u && u <= base + 10 ? u : base + 1;
    // One stored number serves the packs, so opening a different pack replaces the place reached
    // in the last one.
    PrefInfo::SetTotalUnlockedLevel(level, GameMode::IQ);
    PlayChallenge(level, GameMode::IQ);
    if (SoundManager* sound = SoundManager::Instance.Get()) sound->StopMusic();
}

void Controller::PlayChallenge(int level, GameMode mode) {
    engine::Log::Debug("LEVEL: ", level, " ", GameModeName(mode));
    Home* home = Home::Instance.Get();
    // Levels count from 1. Clearing `isStarted` on this and the other refusals lets the home
    // screen launch a level again.
    if (level < 1) {
        engine::Log::Error("Controller: no level ", level, " in ", GameModeName(mode));
        if (home) home->isStarted = false;
        return;
    }
    // Reached, for example, by asking for the level after the mode's last one; the player gets the
    // coming-soon text and the home screen back.
    if (level > GetTotalLevel(mode)) {
        if (FinishEndlessPanel* panel = FinishEndlessPanel::Instance.Get())
            panel->SetUp(UiHooks::Localize("/Message/ComingSoonText"));
        else
            engine::Log::Warning("Controller: no endless-finish panel");
        if (MenuController* menu = MenuController::Instance.Get()) menu->SetUp();
        if (home) {
            home->Active();
            home->isStarted = false;
        }
        return;
    }
    // Only a mode with a row in the unlock table can be locked here. The total is checked first,
    // so isTest lifts the lock but not the end of the level list.
    if (ChallengeUnlock::HasRow(mode) && level > GetMaxLevel(mode) && !isTest) {
        ShowChallengeLocked(mode);
        if (home) home->isStarted = false;
        return;
    }
    if (SoundManager* sound = SoundManager::Instance.Get()) sound->StopMusic();
    if (home) home->isStarted = true;
    PrepareLevel(level, mode);
    if (home) home->Hide();
    // Holds the prompt back until a Block level has been cleared, so a new player's first level
    // starts without it.
    if (PrefInfo::GetTotalUnlockedLevel(GameMode::Block) > 1) AppTrackingListenner::Prompt();
}

void Controller::ShowChallengeLocked(GameMode mode) {
    engine::Log::Debug("Controller: ", GameModeName(mode), " level not open yet");
    // With some levels open the player has reached the present limit and sees the
    // challenge-finished panel. With none open, or no such panel, a message gives the first
    // threshold instead.
    if (GetMaxLevel(mode) > 0) {
        if (FinishChallengePanel* panel = FinishChallengePanel::Instance.Get())
            return panel->SetUp(mode);
        engine::Log::Warning("Controller: no challenge-finished panel");
    }
    if (MessagePanel* message = MessagePanel::Instance.Get())
        message->SetUp(FormatFirst(UiHooks::Localize("/ChallengePopUp/LockText"),
                                   std::to_string(ChallengeUnlock::FirstThreshold(mode))));
}

void Controller::PrepareLevel(int level, GameMode mode) {
    // A double press starts one level; the second request is dropped, not queued.
    if (isPreparing) {
        engine::Log::Debug("Controller: level ", level, " asked for while one is starting");
        return;
    }
    isPreparing = true;
    if (SoundManager* sound = SoundManager::Instance.Get()) sound->PlaySFX(SFX::openGame, 0.6f);
    StartSequence(DoPrepareLevel(level, mode));
}

engine::Sequence Controller::DoPrepareLevel(int level, GameMode mode) {
    co_await engine::WaitSeconds(kPrepareDelay);
    // Cleared before the controller is looked up, so a start that finds none doesn't block later
    // requests.
    isPreparing = false;
    if (GameController* game = GameController::Instance.Get())
        game->SetUp(level, mode, false, true);
    else
        engine::Log::Error("Controller: no game controller to set level ", level, " up");
}

void Controller::SetUpHome() {
    // Start-up comes through here too, so the count includes the first showing of the home screen.
    ++backHomeCount;
    LevelInPlay::backHomeCount = backHomeCount;
    if (GameController* game = GameController::Instance.Get()) game->SetLevelDone(false);
    if (MenuController* menu = MenuController::Instance.Get())
        menu->SetUp();
    else
        engine::Log::Warning("Controller: no menu controller to build the home screen");
    // A store that cannot be written is played in memory: the player hears of it once.
    if (!toldNotSaving && !engine::Prefs::Saving()) {
        if (MessagePanel* message = MessagePanel::Instance.Get()) {
            // Set only when a panel was there to tell the player; without one, the next return
            // home tries again.
            toldNotSaving = true;
            message->SetUp(UiHooks::Localize("/Message/ProgressNotSavedText"));
        }
    }
}

void Controller::ShowLoading() {
    StartSequence(DoShowLoading());
}

engine::Sequence Controller::DoShowLoading() {
    engine::GameObject* overlay = loading.Get();
    if (!overlay) co_return;
    overlay->SetActive(true);
    engine::Ref<engine::Image> image = FirstChildImage(overlay);
    // Without an image there is nothing to fade, and the overlay simply stays active.
    if (!image) co_return;
    float alpha = 0;
    image->SetColor(engine::Color(0, 0, 0, 0));
    while (alpha < 1) {
        co_await engine::NextFrame();
        // Twice the frame time brings the image from clear to full in about half a second. The
        // overlay is left active at the end, so hiding it is up to other code.
        alpha = std::min(1.0f, alpha + 2 * engine::Time::DeltaTime());
        if (engine::Image* shown = image.Get()) shown->SetAlpha(alpha);
    }
}

void Controller::QuickSkip() {
    // Needs both developer flags, which Awake clears where the switches aren't allowed.
    if (!testLevel || !isTest) return;
    // An open finish or rating panel blocks the skip, so the level isn't skipped while the player
    // is being shown one.
    if (FinishEndlessPanel* panel = FinishEndlessPanel::Instance.Get())
        if (panel->IsShown()) return;
    if (RatePanel* rate = RatePanel::Instance.Get())
        if (rate->IsShown()) return;
    if (GameController* game = GameController::Instance.Get()) game->QuickSkip();
}

} // namespace game

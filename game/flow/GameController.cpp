/*
 * Carries a level from the request to play it through to its result and to what follows. Requests
 * arrive as events subscribed in Awake; a start goes through SetUp, which has PrepareLevel load
 * the map and HUD, then readies music, event log and controls. FinishLevel, GameOver, Lose and the
 * skips end a level, and NextLevel picks what to play after it. isLevelDone keeps a win and a
 * failure from both counting, and earned coins and gems stay pending until credited or cleared.
 * Level, mode and done state are mirrored into LevelInPlay.
 */
#include "game/flow/GameController.h"

#include "engine/core/EventChannel.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/device/Device.h"
#include "engine/prefs/Prefs.h"
#include "engine/render/ParticleSystem.h"
#include "game/base/GameEvents.h"
#include "game/base/LevelCount.h"
#include "game/base/LevelInPlay.h"
#include "game/base/PrefInfo.h"
#include "game/economy/CoinManager.h"
#include "game/economy/HeartManager.h"
#include "game/economy/ItemList.h"
#include "game/economy/SkinWardrobe.h"
#include "game/flow/Controller.h"
#include "game/flow/HearRequest.h"
#include "game/flow/LevelManager.h"
#include "game/fx/EffectManager.h"
#include "game/fx/SoundManager.h"
#include "game/level/LevelMap.h"
#include "game/player/CameraShake.h"
#include "game/player/OnScreenKeyHandler.h"
#include "game/player/PlayerManager.h"
#include "game/services/AppTrackingListenner.h"
#include "game/services/FireBaseManager.h"
#include "game/services/MasterAdsController.h"
#include "game/services/MasterControl.h"
#include "game/ui/ContinuePanel.h"
#include "game/ui/FinishChallengePanel.h"
#include "game/ui/FinishEndlessPanel.h"
#include "game/ui/GameUI.h"
#include "game/ui/HeartPanel.h"
#include "game/ui/MessagePanel.h"
#include "game/ui/RandomLevelPanel.h"
#include "game/ui/RatePanel.h"
#include "game/ui/UiHooks.h"

#include <algorithm>
#include <string>

namespace game {

namespace {
// The star mark of a level's stats, through the preference facade: an unreadable text reads as
// the level's default.
int LevelStar(int level, GameMode mode) {
    return PrefInfo::GetLevelStar(level, mode);
}

void PlayWinSound(float volume) {
    SoundManager* sound = SoundManager::Instance.Get();
    // An empty clip list has to leave here: the index below would otherwise be drawn from 0 to -1.
    if (!sound || !sound->soundBank || sound->soundBank->winClips.empty()) return;
    const auto& clips = sound->soundBank->winClips;
    sound->PlaySFX(clips[size_t(engine::Random::Range(0, int(clips.size()) - 1))], volume);
}

void PlayLoseSound(float volume) {
    SoundManager* sound = SoundManager::Instance.Get();
    if (!sound || !sound->soundBank || sound->soundBank->loseClips.empty()) return;
    const auto& clips = sound->soundBank->loseClips;
    sound->PlaySFX(clips[size_t(engine::Random::Range(0, int(clips.size()) - 1))], volume);
}

void StopMusic() {
    if (SoundManager* sound = SoundManager::Instance.Get()) sound->StopMusic();
}

// Only the challenge modes with a row in the unlock table end at a last available level.
bool IsChallengeMode(GameMode mode) {
    int m = static_cast<int>(mode);
    return m >= 1 && m <= 4;
}

void CountGameForAds() {
    MasterControl* hub = MasterControl::Instance.Get();
    if (MasterAdsController* ads = hub ? hub->adsController.Get() : nullptr) ads->CountGame();
}

// Drops the dots so the version fits into an event name: "1.2.3" becomes "123".
std::string VersionDigits() {
    std::string version = engine::Device::App().Version();
    std::erase(version, '.');
    return version;
}
} // namespace

void GameController::Describe(engine::ComponentTypeBuilder<GameController>& b) {
    ENGINE_FIELDS(b, levelManager, ps, isLowSettings);
    ENGINE_METHODS(b, FinishLevel, GameOver, Lose, Retry, NextLevel, QuickSkip, QuickSkip2, ToHome,
                   Close, ToLevelMenu, Clear, ActiveUI);
}

void GameController::Awake() {
    // An instance that loses the claim subscribes to nothing and loads nothing, so each request is
    // answered once.
    if (!ClaimInstance(this)) return;
    // LevelInPlay is filled before the first level starts, so its readers agree with this object's
    // fields from the beginning.
    LevelInPlay::level = currentLevel;
    LevelInPlay::mode = currentMode;
    LevelInPlay::isDone = isLevelDone;
    // The panels ask for a restart, give the level up, move on, go home, or skip the result's
    // end.
    HearRequest<LevelRestartAsked>(this, &GameController::Retry);
    HearRequest<LevelGivenUp>(this, &GameController::Lose);
    HearRequest<LevelNextAsked>(this, &GameController::NextLevel);
    HearRequest<HomeAsked>(this, &GameController::ToHome);
    HearRequest<EarnedCreditAsked>(this, &GameController::CreditEarned);
    HearRequest<EarnedCredited>(this, &GameController::ForgetEarned);
    HearRequest<NormalLevelAsked>(this, &GameController::PlayNormalLevel);
    HearRequest<LevelSkipAsked>(this, &GameController::QuickSkip2);
    HearRequest<LevelCloseAsked>(this, &GameController::Close);
    HearRequest<InstantWinAsked>(this, [this](const InstantWinAsked&) {
        LevelManager* manager = levelManager.Get();
        LevelMap* map = manager ? manager->selectedLevelMap.Get() : nullptr;
        // Ignored with no level loaded or once the outcome is decided. The flag is raised before
        // Finish so that it is already set for whatever finishing the map sets off.
        if (!map || isLevelDone) return;
        isInstantWin = true;
        map->Finish();
    });
    HearRequest<LevelStartAsked>(
        this, [this](const LevelStartAsked& asked) { SetUp(asked.level, asked.mode); });
    HearRequest<RandomLevelsChosen>(
        this, [](const RandomLevelsChosen&) { LevelInPlay::isRandom = true; });
    // A level coin counts one; what it pays is settled when the level is won.
    HearRequest<CoinPicked>(this, [this](const CoinPicked& picked) {
        ++currentEarnedCoin;
        // The answer travels back in the event itself: whoever raised it can read there whether
        // the level is a replay.
        picked.isReplay = isReplayLevel;
    });
    // A freed prisoner's skin is offered on the result panel.
    engine::EventChannel<PrisonerFreed>::Subscribe(
        [this](const PrisonerFreed& e) {
            if (IsInstance(this)) LevelInPlay::rescueID = e.skinId;
        },
        this);
    Init();
}

void GameController::OnDestroy() {
    // Only the claimed instance may reset the shared state; a rejected duplicate being destroyed
    // must not wipe the values of the live one.
    if (IsInstance(this)) LevelInPlay::Reset();
    ReleaseInstance(this);
}

// Every change of isLevelDone after Awake goes through here, which keeps the field and its
// LevelInPlay copy equal.
void GameController::SetLevelDone(bool done) {
    isLevelDone = done;
    if (IsInstance(this)) LevelInPlay::isDone = done;
}

void GameController::Init() {
    if (auto* manager = levelManager.Get()) manager->Init();
}

// Applies isLowSettings to the ambient particles. SetUp calls it for each level because
// UnloadLevel stops them.
void GameController::OnChanged() {
    engine::ParticleSystem* particles = ps.Get();
    if (!particles) return;
    if (isLowSettings)
        particles->Stop(true);
    else
        particles->Play(true);
}

void GameController::StopAmbientParticles() {
    // With low settings OnChanged has stopped them already.
    if (isLowSettings) return;
    if (engine::ParticleSystem* particles = ps.Get()) particles->Stop(true);
}

// Starts a level, whether new, repeated or random. The per-level leftovers (rescued skin, instant
// win) are reset first, then the map is loaded, and only a loaded map gets music, an ad count, a
// log event and controls. The two unnamed flags have no effect.
void GameController::SetUp(int level, GameMode mode, bool, bool) {
    LevelInPlay::rescueID = -1;
    isInstantWin = false;
    OnChanged();
    // The highest unlocked level is not a replay: with 5 unlocked, level 4 is one and level 5 is
    // not. FinishLevel settles the flag again from the star mark.
    isReplayLevel = level < PrefInfo::GetTotalUnlockedLevel(mode);
    engine::Log::Debug("SET UP GAME ", level, " ", GameModeName(mode));
    if (CameraShake* rig = CameraShake::Instance.Get()) rig->Restore();
    LevelManager* manager = levelManager.Get();
    if (manager && manager->selectedLevelMap) Clear();
    PrepareLevel(level, mode);
    // The level could not be loaded: home is back already.
    if (!manager || !manager->selectedLevelMap) return;
    if (SoundManager* sound = SoundManager::Instance.Get()) sound->PlayMusic(SFX::theme);
    CountGameForAds();
    std::string event = LevelInPlay::isRandom ? "RANDOM_" : "LEVEL_";
    // A normal start in mode 1 logs "LEVEL_1_" followed by the level text; a random one begins
    // with "RANDOM_".
    FireBaseManager::Log(event + std::to_string(static_cast<int>(mode)) + "_" +
                         FireBaseManager::GetLevel(level));
    SetUpControls(level);
    SkinWardrobe::CheckStored(ItemList::Instance.Get());
    SkinWardrobe::EndTrialIfChanged();
}

void GameController::SetUpControls(int level) {
    OnScreenKeyHandler* keys = OnScreenKeyHandler::Instance.Get();
    if (!keys) {
        engine::Log::Warning("GameController: no on-screen controls");
        return;
    }
    // Set before the hero check, so input is enabled again after DisableControls even when the
    // buttons themselves stay hidden.
    keys->isActive = true;
    LevelManager* manager = levelManager.Get();
    LevelMap* map = manager ? manager->selectedLevelMap.Get() : nullptr;
    // Choice levels are played by tapping the level itself: no buttons over it, and their
    // first play does not use up the heroes' tutorials.
    bool heroes = map && map->gameObject->GetComponentInChildren<PlayerManager>() != nullptr;
    keys->gameObject->SetActive(heroes);
    if (!heroes) {
        if (CameraShake* rig = CameraShake::Instance.Get()) rig->FrameChoiceLevel();
        return;
    }
    // The movement tutorial belongs to level 1 and is marked as used when it appears, not when the
    // player completes it. The switch and zoom buttons stay hidden while it is up and are shown on
    // every other start with heroes.
    if (level != 1 || PrefInfo::kMoveTut.IsSet()) {
        keys->ShowSwitchZoom();
    } else {
        keys->ShowMoveTut();
        PrefInfo::kMoveTut.Set(1);
        keys->HideSwitchZoom();
    }
    if (level == 3 && !PrefInfo::kZoomTut.IsSet()) {
        PrefInfo::kZoomTut.Set(1);
        keys->ShowZoomTut();
    }
}

void GameController::DisableControls() {
    if (OnScreenKeyHandler* keys = OnScreenKeyHandler::Instance.Get()) keys->isActive = false;
}

// Aims slightly below the character's own position: at y = 1 the camera is sent to y = 0.75.
// Without a camera rig or a target nothing happens.
void GameController::ZoomInCharacter(engine::Transform* t) {
    CameraShake* rig = CameraShake::Instance.Get();
    if (!rig || !t) return;
    rig->ZoomIn(t->LocalPosition() - engine::Vector3(0, 0.25f, 0), 2.5f);
}

// Order matters here: the old level is hidden, the done flag and earnings are reset, and level and
// mode are recorded before the manager loads the map. On failure the player gets a message and the
// home screen, and SetUp notices by the absent map. The HUD is set up only for a level that
// loaded.
void GameController::PrepareLevel(int level, GameMode mode) {
    Clear();
    SetLevelDone(false);
    ClearEarned();
    currentLevel = level;
    if (IsInstance(this)) LevelInPlay::level = level;
    currentMode = mode;
    if (IsInstance(this)) LevelInPlay::mode = mode;
    engine::Log::Debug("PREARE LEVEL ", level);
    LevelManager* manager = levelManager.Get();
    if (!manager || !manager->SetUp(level, mode)) {
        engine::Log::Error("GameController: level ", level, " of ", GameModeName(mode),
                           " cannot be played");
        if (MessagePanel* message = MessagePanel::Instance.Get()) message->ShowComingSoon();
        if (Controller* director = Controller::Instance.Get()) director->SetUpHome();
        return;
    }
    if (GameUI* hud = GameUI::Instance.Get()) hud->SetUp(level, mode);
}

// Records a clear: this level gets at least 3 stars, and the next level's entry is written too,
// keeping any mark it has. Clearing level 7 with level 8 at 2 stars writes 3 for level 7 and 2
// again for level 8; a negative mark for level 8 would become 0.
void GameController::WriteClearStats(int star) {
    PrefInfo::SetLevelStats(currentLevel, currentMode, std::max(star, 3), true);
    int nextStar = LevelStar(currentLevel + 1, currentMode);
    PrefInfo::SetLevelStats(currentLevel + 1, currentMode, std::max(nextStar, 0), true);
}

// Handles a win. The first outcome counts: once isLevelDone is set, later calls here or to
// GameOver return at once.
void GameController::FinishLevel() {
    if (isLevelDone) return;
    SetLevelDone(true);
    EffectManager::StartFirework(3);
    DisableControls();
    // Read before WriteClearStats raises it, because 0 is what identifies a first clear.
    int star = LevelStar(currentLevel, currentMode);
    engine::Log::Debug("FINISH LEVEL ", currentLevel);
    if (star != 0) {
        isReplayLevel = true;
    } else {
        isReplayLevel = false;
        PrefInfo::AddRewardProgress(1);
        PrefInfo::AdvanceTotalUnlockedLevel(currentMode);
        // Picked coins are worth a hundred each on a first clear and one each on a replay: 3 coins
        // pay 300 or 3.
        currentEarnedCoin *= 100;
        FireBaseManager::Log("Version_" + VersionDigits() + "_Tut_Level_" +
                             FireBaseManager::GetLevel(currentLevel));
    }
    WriteClearStats(star);
    // Raised after the stats are written, so listeners find the clear already recorded.
    engine::EventChannel<LevelWon>::Raise(LevelWon{star == 0});
    PlayWinSound(0.8f);
    // The limit is what Block progress has opened so far, not the mode's total, so a challenge can
    // stop here and have more levels later.
    if (IsChallengeMode(currentMode) && currentLevel >= Controller::GetMaxLevel(currentMode)) {
        // No result panel follows to credit what the level earned: credit it here, or it is
        // lost.
        CreditEarned();
        if (FinishChallengePanel* panel = FinishChallengePanel::Instance.Get())
            panel->SetUp(currentMode);
        else
            engine::Log::Warning("GameController: no challenge-finished panel");
    } else if (GameUI* hud = GameUI::Instance.Get()) {
        // Nothing is credited at this point; the amounts stay pending until CreditEarned runs or
        // they are cleared.
        hud->ShowResult(currentLevel, currentEarnedCoin, currentEarnedGem);
    } else {
        engine::Log::Warning("GameController: no HUD to show the result");
    }
    StopMusic();
}

void GameController::GameOver() {
    if (isLevelDone) return;
    SetLevelDone(true);
    engine::Log::Debug("GAME OVER ", currentLevel);
    StopMusic();
    PlayLoseSound(0.8f);
    if (GameUI* hud = GameUI::Instance.Get()) {
        // The count is copied for the panel and the fields are zeroed first, so a later
        // CreditEarned cannot pay out coins from a failed level.
        int earned = currentEarnedCoin;
        currentEarnedCoin = currentEarnedGem = 0;
        hud->ShowResultFail(currentLevel, earned);
    } else
        engine::Log::Warning("GameController: no HUD to show the failure");
}

// Takes the level out of play but leaves the HUD, the recorded level and mode, and the earnings
// alone; callers deal with those as they need.
void GameController::UnloadLevel() {
    // Time scale is global: a level left while slowed or paused would otherwise pass that on to
    // the next screen.
    engine::Time::SetTimeScale(1);
    StopAmbientParticles();
    DismissContinueOffer();
    if (LevelManager* manager = levelManager.Get()) {
        if (LevelMap* map = manager->selectedLevelMap.Get()) {
            map->Deactive();
            // Clear here is the manager's own, called after the map is deactivated; this class's
            // Clear deactivates the map without it.
            manager->Clear();
        }
    }
}

void GameController::ResetFirstLevelTutorial() {
    // Holds only until the first Block win: after that at least 2 levels are unlocked and the
    // marks are left as they are.
    if (currentLevel == 1 && PrefInfo::GetTotalUnlockedLevel(GameMode::Block) == 1) {
        PrefInfo::kSwitchTut.Set(0);
        PrefInfo::kMoveTut.Set(0);
    }
}

// The player gives the level up. isLevelDone is not set here, so when the level was still
// undecided a following NextLevel outside random play starts the same level again.
void GameController::Lose() {
    UnloadLevel();
    ResetFirstLevelTutorial();
    LevelFail();
    isInstantWin = false;
}

void GameController::LevelFail() {
    DisableControls();
    if (GameUI* hud = GameUI::Instance.Get()) hud->ShowFailResult();
    StopMusic();
}

void GameController::Retry() {
    SetUp(currentLevel, currentMode, false, false);
    ClearEarned();
    // The tracking prompt is the fallback for when no interstitial was requested successfully, so
    // one retry does not bring up both.
    if (!MasterControl::RequestInterstitialAd()) AppTrackingListenner::Prompt();
}

// The end of a mode that has no further level: the level is closed, pending earnings are dropped,
// and the player gets a message and the home screen.
void GameController::ShowEndlessFinish() {
    Close();
    Clear();
    ClearEarned();
    if (FinishEndlessPanel* panel = FinishEndlessPanel::Instance.Get())
        panel->SetUp(UiHooks::Localize("/Message/ComingSoonText"));
    if (Controller* director = Controller::Instance.Get()) director->SetUpHome();
}

// After a finished level this goes to the next number, otherwise it repeats the current one: from
// level 57 that is 58 or 57. In random play both cases draw a new level instead. Random play needs
// the saved preference, LevelInPlay::isRandom and Block mode together. A mode's last level leads
// to a panel, not to a level.
void GameController::NextLevel() {
    bool randomOn = PrefInfo::kRandomLevel.Get() == 1;
    bool playRandom = randomOn && LevelInPlay::isRandom && currentMode == GameMode::Block;
    if (isLevelDone) {
        // Cleared before any branch, since each way out of here leaves the finished level behind.
        SetLevelDone(false);
        engine::Log::Debug("NEXT LEVEL");
        // After the last Block level, random replays are offered.
        if (currentMode == GameMode::Block &&
            currentLevel >= Controller::GetTotalLevel(GameMode::Block)) {
            if (RandomLevelPanel* panel = RandomLevelPanel::Instance.Get())
                panel->SetUp();
            else
                engine::Log::Warning("GameController: no random-level panel");
            Close();
            ClearEarned();
            return;
        }
        // Every other mode stops at its own last level.
        if (currentLevel >= Controller::GetTotalLevel(currentMode)) {
            ShowEndlessFinish();
            return;
        }
        if (!playRandom) {
            ClearEarned();
            // Level 10 of Block is the one place that asks for a rating, and only while kRate is
            // 0. DoShowRate then starts level 11 itself, hence the return.
            if (currentMode == GameMode::Block && currentLevel == 10 &&
                PrefInfo::kRate.Get() == 0) {
                StartSequence(DoShowRate());
                return;
            }
            SetUp(currentLevel + 1, currentMode);
            return;
        }
    } else if (!playRandom) {
        SetUp(currentLevel, currentMode);
        ClearEarned();
        return;
    }
    // Level 1 is never drawn, and neither is the last Block level, so winning a random level does
    // not run into the last-level branch above. With 200 levels the bounds are 2 and 199.
    int level = engine::Random::Range(2, Controller::GetTotalLevel(GameMode::Block) - 1);
    engine::Log::Debug("RANDOM MISSION: ", level);
    SetUp(level, currentMode);
    ClearEarned();
}

// Holds the next level back until the rating panel, and the thanks if there are any, have closed.
// A missing panel skips its wait, so the next level starts either way.
engine::Sequence GameController::DoShowRate() {
    if (RatePanel* rate = RatePanel::Instance.Get()) {
        rate->SetUp();
        // The instance is looked up anew each frame because the panel may be destroyed during the
        // wait; its absence ends the loop just as closing does.
        while (RatePanel* shown = RatePanel::Instance.Get()) {
            if (!shown->IsShown()) break;
            co_await engine::NextFrame();
        }
    } else {
        engine::Log::Warning("GameController: no rate panel");
    }
    // NextLevel starts this sequence only while kRate is 0, so a 1 here was stored while the
    // rating panel was up.
    if (PrefInfo::kRate.Get() == 1) {
        if (MessagePanel* message = MessagePanel::Instance.Get()) {
            message->SetUp(UiHooks::Localize("/Rate/ThankForReviewText"));
            while (MessagePanel* shown = MessagePanel::Instance.Get()) {
                if (!shown->IsShown()) break;
                co_await engine::NextFrame();
            }
        }
    }
    SetUp(currentLevel + 1, currentMode);
}

// Moves on without treating the level as won: no stats, no unlock and no reward, unlike
// QuickSkip2.
void GameController::QuickSkip() {
    SetLevelDone(false);
    SetUp(currentLevel + 1, currentMode);
}

// Skips the level as a win. The reward is fixed and replaces whatever was picked up: 30 coins and
// 1 gem on a first clear, 2 coins and no gem on a replay.
void GameController::QuickSkip2() {
    // Needed by NextLevel, which would otherwise repeat this level.
    SetLevelDone(true);
    int star = LevelStar(currentLevel, currentMode);
    if (star == 0) {
        PrefInfo::AddRewardProgress(1);
        PrefInfo::AdvanceTotalUnlockedLevel(currentMode);
        currentEarnedCoin = 30;
        currentEarnedGem = 1;
    } else {
        currentEarnedCoin = 2;
        currentEarnedGem = 0;
    }
    WriteClearStats(star);
    // Has to come before NextLevel, because starting the next level clears the pending amounts.
    CreditEarned();
    if (IsChallengeMode(currentMode) && currentLevel >= Controller::GetMaxLevel(currentMode)) {
        if (FinishChallengePanel* panel = FinishChallengePanel::Instance.Get())
            panel->SetUp(currentMode);
        else
            engine::Log::Warning("GameController: no challenge-finished panel");
    } else {
        NextLevel();
    }
    FireBaseManager::Log("SKIP_" + FireBaseManager::GetLevel(currentLevel));
}

void GameController::PlayNormalLevel() {
    HeartManager* wallet = HeartManager::Instance.Get();
    // Without a heart manager the saved count decides.
    int hearts = wallet ? wallet->GetHeart() : PrefInfo::GetHeart();
    if (hearts <= 0) {
        Close();
        // Home under the heart shop, so closing the shop leaves the player somewhere to go.
        if (Controller* director = Controller::Instance.Get()) director->SetUpHome();
        HeartPanel::ShowIfOutOfHearts();
        engine::Log::Debug("GameController: no heart left; back home with the heart shop");
        return;
    }
    int level = LevelCount::NormalLevel();
    // A result below 1 means there is nothing to start, so the player is taken home.
    if (level < 1) {
        engine::Log::Warning("GameController: Block has no level to play");
        Close();
        if (Controller* director = Controller::Instance.Get()) director->SetUpHome();
        return;
    }
    SetUp(level, GameMode::Block);
}

void GameController::CreditEarned() {
    // Zero amounts are not passed on, so a level without earnings makes no call to the coin
    // manager.
    if (currentEarnedCoin > 0) CoinManager::Credit(currentEarnedCoin);
    if (currentEarnedGem > 0) CoinManager::CreditGem(currentEarnedGem);
    // Credited once: a later skip of the result finds nothing left.
    ClearEarned();
}

// Unloads the level and hides the HUD before the home screen is built, so the two are not shown
// together.
void GameController::ToHome() {
    UnloadLevel();
    ResetFirstLevelTutorial();
    Clear();
    if (Controller* director = Controller::Instance.Get())
        director->SetUpHome();
    else
        engine::Log::Warning("GameController: no director to build the home screen");
}

// Unloads the level only. Hiding the HUD and building the home screen are left to the caller, as
// PlayNormalLevel and ShowEndlessFinish do.
void GameController::Close() {
    UnloadLevel();
    ResetFirstLevelTutorial();
    isInstantWin = false;
}

void GameController::ToLevelMenu() {
    // UnloadLevel is not used on this path, so the time scale has to be restored here.
    engine::Time::SetTimeScale(1);
    if (GameUI* hud = GameUI::Instance.Get()) hud->Close();
    Clear();
}

// Hides the HUD and deactivates the map but does not tell the manager to clear its selection, as
// UnloadLevel does. It tolerates having no level, so PrepareLevel can call it before every load.
void GameController::Clear() {
    DismissContinueOffer();
    if (GameUI* hud = GameUI::Instance.Get()) hud->Deactive();
    if (LevelManager* manager = levelManager.Get())
        if (LevelMap* map = manager->selectedLevelMap.Get()) map->Deactive();
}

void GameController::DismissContinueOffer() {
    // The heroes waiting for the offer's answer go with the level.
    if (ContinuePanel* offer = ContinuePanel::Instance.Get()) offer->Dismiss();
}

void GameController::ActiveUI() {
    if (GameUI* hud = GameUI::Instance.Get()) hud->Active();
}

} // namespace game

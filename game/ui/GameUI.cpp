#include "game/ui/GameUI.h"

#include "engine/core/EventChannel.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Mathf.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/ui/Animator.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Text.h"
#include "game/base/AskDirector.h"
#include "game/base/GameEvents.h"
#include "game/base/LevelInPlay.h"
#include "game/base/ModeTitles.h"
#include "game/base/RefWidgets.h"
#include "game/fx/EffectManager.h"
#include "game/level/LevelMap.h"
#include "game/mechanisms/MagnetIcon.h"
#include "game/player/OnScreenKeyHandler.h"
#include "game/services/FireBaseManager.h"
#include "game/services/MasterControl.h"
#include "game/ui/BackButtonController.h"
#include "game/ui/KeyPanel.h"
#include "game/ui/LevelProgress.h"
#include "game/ui/MessagePanel.h"
#include "game/ui/PausePanel.h"
#include "game/ui/ResultPanel.h"
#include "game/ui/ResultPanelFail.h"
#include "game/ui/RewardPanel.h"
#include "game/ui/SpecialGiftPanel.h"
#include "game/ui/UiHooks.h"

namespace game {

namespace {
// Seconds the two result sequences wait before they open anything.
constexpr float kResultDelay = 1.5f;
constexpr float kFailDelay = 1.0f;
} // namespace

void GameUI::Describe(engine::ComponentTypeBuilder<GameUI>& b) {
    b.Inherit<Panel>();
    ENGINE_FIELDS(b, levelText, challengeLevelText, modeText, normalObj, challengeObj, messageText,
                  quickMessagePanel, quickMessageTime, retrySFX, homeSFX, levelProgress, switchImg,
                  controlBtns, blueColor, redColor, magnetIcon, keyPanel, heartIconTransform);
    ENGINE_METHODS(b, Retry, ToHome, OpenPause, Skip);
}

void GameUI::PostInit() {
    ClaimInstance(this);
    Listen();
}

void GameUI::Awake() {
    Listen();
}

void GameUI::Listen() {
    // From whichever comes first: the HUD is set up hidden, and may be woken before.
    if (listening) return;
    listening = true;
    // The HUD shown follows the roster; a second HUD (not the instance) stays as it is.
    engine::EventChannel<HeroSelected>::Subscribe(
        [this](const HeroSelected& e) {
            if (IsInstance(this)) Switch(e.slot);
        },
        this);
    engine::EventChannel<MagnetShown>::Subscribe(
        [this](const MagnetShown& e) {
            if (IsInstance(this)) SetMagnetIcon(e.shown);
        },
        this);
    engine::EventChannel<MagnetTimeLeft>::Subscribe(
        [this](const MagnetTimeLeft& e) {
            if (!IsInstance(this)) return;
            if (MagnetIcon* icon = magnetIcon.Get()) icon->Count(e.seconds);
        },
        this);
    // A heart pickup's hearts fly to the HUD's heart icon while it shows.
    engine::EventChannel<HeartCollected>::Subscribe(
        [this](const HeartCollected& e) {
            engine::Transform* icon = heartIconTransform.Get();
            if (IsInstance(this) && icon && icon->gameObject->ActiveInHierarchy()) e.target = icon;
        },
        this);
    // A scene without the special-gift offer: the HUD tells the player, and the box stays.
    engine::EventChannel<GiftBoxOpened>::Subscribe(
        [this](const GiftBoxOpened& e) {
            if (!IsInstance(this) || e.heard || SpecialGiftPanel::Instance.Get()) return;
            e.heard = true;
            ShowGiftNotice();
        },
        this);
}

void GameUI::ShowGiftNotice() {
    if (MessagePanel* message = MessagePanel::Instance.Get())
        message->SetUp(UiHooks::Localize("/Common/GiftBoxText"));
    else
        engine::Log::Warning("GameUI: no message panel for the gift box");
}

void GameUI::OnDestroy() {
    ReleaseInstance(this);
}

void GameUI::Active() {
    ShowObject();
}

// Only fires the trigger. The object stays active and on the back stack until Deactive runs, and
// without an animator nothing happens.
void GameUI::Hide() {
    if (engine::Animator* animator = ani.Get()) animator->SetTrigger("Close");
}

void GameUI::Deactive() {
    // The pause menu belongs to the level it paused: it goes with the HUD.
    ClosePause();
    UiHooks::PlaySfx("popUpClose", 0.5f);
    if (auto* back = BackButtonController::Instance.Get()) back->UnRegister(this);
    HideObject();
}

std::string GameUI::LevelLabel(int level) {
    return UiHooks::Localize("/Common/LevelText") + " " + FireBaseManager::GetLevel(level);
}

void GameUI::SetUp(int level, GameMode mode) {
    canBack = true;
    bool challenge = mode != GameMode::Block && mode != GameMode::IQ;
    SetShown(challengeObj, challenge);
    SetShown(normalObj, mode == GameMode::Block);
    Show();
    StopSequence(messageSequence);
    SetShown(quickMessagePanel, false);
    if (challenge) {
        if (engine::Text* label = challengeLevelText.Get()) label->SetText(LevelLabel(level));
        if (engine::Text* name = modeText.Get())
            name->SetText(ModeTitles::names[size_t(static_cast<int>(mode))]);
    } else if (engine::Text* label = levelText.Get()) {
        label->SetText(LevelLabel(level));
    }
    // The Block label may sit outside `normalObj`: a challenge level shows only its own.
    if (engine::Text* label = levelText.Get()) label->gameObject->SetActive(!challenge);
    // Block and challenge levels have keys; a choice level has none, so the panel stays out of
    // sight there and a key left over from an earlier level never shows.
    KeyPanel* keys = keyPanel ? keyPanel.Get() : KeyPanel::Instance.Get();
    if (keys) {
        if (mode != GameMode::IQ)
            keys->SetUp();
        else
            keys->SetActive(false);
    }
    if (LevelProgress* bar = levelProgress.Get()) bar->SetUp(level);
}

void GameUI::Switch(int index) {
    // A turn still under way is stopped first; otherwise two sequences would pull the icon and the
    // tint toward different heroes.
    StopSequence(switchSequence);
    switchSequence = StartSequence(DoSwitch(index));
}

engine::Sequence GameUI::DoSwitch(int index) {
    constexpr float kSwitchTime = 0.23f, kStep = 0.15f;
    float target = index == 0 ? 180.0f : 0.0f;
    engine::Color tint = index == 0 ? blueColor : redColor;
    // Each frame covers 15% of what is left: from 0 toward 180 the angle goes to 27, then 49.95.
    // The number of steps therefore depends on the frame rate, while the duration stays near 0.23
    // seconds.
    for (float t = 0; t < kSwitchTime; t += engine::Time::DeltaTime()) {
        if (engine::Transform* icon = switchImg.Get()) {
            float angle = icon->LocalEulerAngles().z;
            icon->SetLocalEulerAngles(
                engine::Vector3(0, 0, angle + engine::Mathf::DeltaAngle(angle, target) * kStep));
        }
        for (const auto& ref : controlBtns)
            if (engine::Graphic* image = ref.Get())
                image->SetColor(engine::Color::Lerp(image->GetColor(), tint, kStep));
        co_await engine::NextFrame();
    }
    // The easing only approaches its target, so the exact angle is set at the end.
    if (engine::Transform* icon = switchImg.Get())
        icon->SetLocalEulerAngles(engine::Vector3(0, 0, target));
}

void GameUI::SetMagnetIcon(bool active) {
    if (MagnetIcon* icon = magnetIcon.Get()) icon->SetActive(active);
}

bool GameUI::IsLevelDecided() {
    if (LevelInPlay::isDone) return true;
    // The heroes are home (or the prison is open) and the cheer plays before the director hears.
    LevelMap* map = LevelMap::loaded.Get();
    return map && map->isFinished;
}

void GameUI::Retry() {
    if (IsLevelDecided()) return;
    AskDirector<LevelRestartAsked>("GameUI");
    // The fresh attempt's heroes stand at no lever yet.
    if (OnScreenKeyHandler* keys = OnScreenKeyHandler::Instance.Get()) keys->OffTriggerRemote(-1);
    UiHooks::PlaySfx(retrySFX, 1);
}

void GameUI::ToHome() {
    if (IsLevelDecided()) return;
    UiHooks::PlaySfx(homeSFX, 1);
    // The director closes the level and builds the home screen: closing alone would leave the
    // player on an empty screen.
    AskDirector<HomeAsked>("GameUI");
}

void GameUI::OpenPause() {
    if (IsLevelDecided() || !canBack) return;
    if (PausePanel* pause = PausePanel::Instance.Get())
        pause->SetUp();
    else
        engine::Log::Warning("GameUI: no pause panel");
}

void GameUI::Skip() {
    if (IsLevelDecided()) return;
    LevelMap* map = LevelMap::loaded.Get();
    if (!map) return;
    // The answer comes after the ad: it wins only the attempt it was asked in.
    engine::Ref<engine::GameObject> attempt = map->content;
    engine::Ref<GameUI> self(this);
    int level = LevelInPlay::level;
    MasterControl::RequestRewardedAd([self, attempt, level](bool earned) {
        if (!earned) {
            if (GameUI* hud = self.Get(); hud && hud->IsShown())
                hud->ShowQuickMessage("No video right now. Try again later.");
            return;
        }
        LevelMap* now = LevelMap::loaded.Get();
        if (!attempt || !now || now->content != attempt || IsLevelDecided()) {
            engine::Log::Debug("GameUI: a skip paid for an attempt that is over");
            return;
        }
        if (AskDirector<InstantWinAsked>("GameUI"))
            FireBaseManager::Log("REWARDAD_SKIP_" + FireBaseManager::GetLevel(level));
    });
}

void GameUI::ShowQuickMessage(const std::string& message) {
    if (!gameObject->ActiveInHierarchy()) return; // the strip is the HUD's; nobody would see it
    SetText(messageText, message);
    SetShown(quickMessagePanel, true);
    StopSequence(messageSequence);
    messageSequence = StartSequence(DoQuickMessage());
}

engine::Sequence GameUI::DoQuickMessage() {
    co_await engine::WaitRealSeconds(quickMessageTime);
    SetShown(quickMessagePanel, false);
}

void GameUI::HideLevelMap() {
    if (LevelMap* map = LevelMap::loaded.Get()) map->Deactive();
}

void GameUI::ClosePause() {
    if (PausePanel* pause = PausePanel::Instance.Get(); pause && pause->IsShown()) pause->Close();
}

void GameUI::ShowResult(int level, int earnedCoin, int earnedGem) {
    canBack = false;
    ClosePause();
    StartSequence(DoShowResult(level, earnedCoin, earnedGem));
}

engine::Sequence GameUI::DoShowResult(int level, int earnedCoin, int earnedGem) {
    co_await engine::WaitSeconds(kResultDelay);
    UiHooks::PlaySfx("clap", 1);
    EffectManager::StartFirework(2);
    // A freed prisoner's skin is offered first; the result waits until the offer has closed.
    if (LevelInPlay::rescueID != -1) {
        if (RewardPanel* offer = RewardPanel::Instance.Get()) {
            offer->SetUp(LevelInPlay::rescueID, true);
            while (RewardPanel* shown = RewardPanel::Instance.Get()) {
                if (!shown->IsShown()) break;
                co_await engine::NextFrame();
            }
        } else {
            engine::Log::Warning("GameUI: no reward panel for the rescued skin");
        }
    }
    if (ResultPanel* result = ResultPanel::Instance.Get())
        result->SetUp(level, earnedCoin, earnedGem);
    else
        engine::Log::Warning("GameUI: no result panel");
    HideLevelMap();
    // Last: hiding the HUD ends this sequence.
    Deactive();
}

void GameUI::ShowResultFail(int level, int) {
    canBack = false;
    ClosePause();
    StartSequence(DoShowResultFail(level));
}

engine::Sequence GameUI::DoShowResultFail(int level) {
    co_await engine::WaitSeconds(kFailDelay);
    if (ResultPanelFail* fail = ResultPanelFail::Instance.Get())
        fail->SetUp(level);
    else
        engine::Log::Warning("GameUI: no failure panel");
    // The map has to be hidden before Deactive, as nothing after that call can be relied on to
    // run.
    HideLevelMap();
    Deactive();
}

void GameUI::ShowFailResult() {
    canBack = false;
    ClosePause();
    UiHooks::PlaySfx("clap", 1);
    Deactive();
    if (ResultPanel* result = ResultPanel::Instance.Get()) result->SetUp2();
    HideLevelMap();
}

} // namespace game

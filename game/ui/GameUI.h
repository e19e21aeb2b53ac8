#pragma once

#include "engine/core/Color.h"
#include "engine/core/Ref.h"
#include "engine/core/Sequence.h"
#include "engine/core/Singleton.h"
#include "game/base/GameMode.h"
#include "game/ui/Panel.h"

#include <string>
#include <vector>

namespace engine {
class GameObject;
class Graphic;
class Text;
class Transform;
} // namespace engine

namespace game {

class KeyPanel;
class LevelProgress;
class MagnetIcon;

// The in-level HUD: the level's name, the chapter bar, the key and magnet displays, and the
// pause, retry, home and rewarded-skip buttons, which do nothing once the level is won or lost.
// It is also the relay through which the level director opens the end-of-level panels after
// their delays.
class GameUI : public Panel, public engine::LastWinsSingleton<GameUI> {
public:
    engine::Ref<engine::Text> levelText;
    engine::Ref<engine::Text> challengeLevelText;
    engine::Ref<engine::Text> modeText;
    engine::Ref<engine::GameObject> normalObj;
    engine::Ref<engine::GameObject> challengeObj;
    // The quick message strip and its text, shown for `quickMessageTime` seconds.
    engine::Ref<engine::Text> messageText;
    engine::Ref<engine::GameObject> quickMessagePanel;
    float quickMessageTime = 2;
    // Sound effects by name.
    std::string retrySFX = "restart";
    std::string homeSFX = "backhome";
    engine::Ref<LevelProgress> levelProgress;
    // False while a result panel covers the HUD.
    bool canBack = true;
    // The hero-switch button's icon, turned to show which hero is steered, and the control
    // images tinted for hero 0 (`blueColor`) and hero 1 (`redColor`).
    engine::Ref<engine::Transform> switchImg;
    std::vector<engine::Ref<engine::Graphic>> controlBtns;
    engine::Color blueColor = engine::Color::White();
    engine::Color redColor = engine::Color::White();
    engine::Ref<MagnetIcon> magnetIcon;
    // The heroes' collected keys, shown in Block levels only; default: KeyPanel.Instance.
    engine::Ref<KeyPanel> keyPanel;
    // Where hearts picked up in the level land.
    engine::Ref<engine::Transform> heartIconTransform;

    static void Describe(engine::ComponentTypeBuilder<GameUI>& b);

    void Awake() override;
    void PostInit() override;
    void OnDestroy() override;
    void Show() override { Active(); }
    void Active() override;
    void Hide() override;
    void Deactive() override;
    void Close() override { Deactive(); }

    void SetUp(int level, GameMode mode);
    void Retry();
    // Leaves the level for the home screen.
    void ToHome();
    // The pause menu, until the in-level settings panel stands in for it.
    void OpenPause();
    // The rewarded skip: a paid ad wins the level at once; anything else leaves it running.
    void Skip();
    void ShowQuickMessage(const std::string& message);
    // The level's outcome is settled (won, lost, or its win playing out): the buttons are inert.
    static bool IsLevelDecided();
    void ShowResult(int level, int earnedCoin, int earnedGem);
    void ShowResultFail(int level, int earnedCoin);
    void ShowFailResult();
    // Hero `index` was selected: the switch display turns and the controls take its tint.
    void Switch(int index);
    void SetMagnetIcon(bool active);
    void Back() {}
    void SetHP() {}

    // "LEVEL 007": the level word and the number in at least three digits.
    static std::string LevelLabel(int level);

private:
    // Follows the roster; subscribed once.
    void Listen();
    // A gift box was touched: a plain notice stands in for the gift offer.
    static void ShowGiftNotice();
    bool listening = false;
    engine::Sequence DoShowResult(int level, int earnedCoin, int earnedGem);
    engine::Sequence DoShowResultFail(int level);
    engine::Sequence DoSwitch(int index);
    engine::Sequence DoQuickMessage();
    static void HideLevelMap();
    static void ClosePause();

    engine::SequenceHandle switchSequence;
    engine::SequenceHandle messageSequence;
};

} // namespace game

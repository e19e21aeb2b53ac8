#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Singleton.h"

namespace engine {
class Animator;
class GameObject;
class Text;
} // namespace engine

namespace game {

// The home screen: the Block progress, the Play button and the entries to the other modes.
// Not a panel: it is a screen of its own, hidden by its "hide" animation.
class Home : public engine::Component, public engine::LastWinsSingleton<Home> {
public:
    engine::Ref<engine::Text> levelText;
    engine::Ref<engine::GameObject> iqPanel;
    engine::Ref<engine::GameObject> blurBG;
    engine::Ref<engine::GameObject> handObj;
    // A level start or a selection panel is under way: further presses are ignored.
    bool isStarted = false;
    int skin = -1;

    static void Describe(engine::ComponentTypeBuilder<Home>& b);

    void OnDestroy() override;

    void PostInit();
    void SetUp();
    void PlayNow();
    void PlayIQMode(int pack = 0);
    void OnLanguageChanged();
    void RefreshRandomState();
    void SetSkin();
    void Hide();
    void Show();
    void Active() { Show(); }
    void Deactive();
    // Developer button: forgets every stored value.
    void ClearALl();

private:
    // The level label of the Block progress, or the random-play label.
    void ShowLevelLabel();
    // The language-changed subscription of the level label; 0: none.
    int languageToken = 0;
};

} // namespace game

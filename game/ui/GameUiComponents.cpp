/*
 * Registers the UI components under the names content uses for them. It is a single function with
 * no state of its own: each call pairs a class with a string key. A new UI component that content
 * should be able to name needs its header included and its own entry here.
 */
#include "game/ui/GameUiComponents.h"

#include "engine/core/ComponentType.h"
#include "game/ui/BackButtonController.h"
#include "game/ui/BackGroundManager.h"
#include "game/ui/ContinuePanel.h"
#include "game/ui/Fader.h"
#include "game/ui/FinishChallengePanel.h"
#include "game/ui/FinishEndlessPanel.h"
#include "game/ui/GameUI.h"
#include "game/ui/Home.h"
#include "game/ui/KeyPanel.h"
#include "game/ui/MenuController.h"
#include "game/ui/MessagePanel.h"
#include "game/ui/MessagePanel2.h"
#include "game/ui/NoticeIcon.h"
#include "game/ui/PanelManager.h"
#include "game/ui/QuitPanel.h"
#include "game/ui/RandomLevelPanel.h"
#include "game/ui/RatePanel.h"
#include "game/ui/ResultPanel.h"
#include "game/ui/ResultPanelFail.h"
#include "game/ui/RewardPanel.h"
#include "game/ui/SafeAreaHandler.h"
#include "game/ui/SmallNoticePanel.h"
#include "game/ui/SubPanel.h"

namespace game {

// Content can find one of these types by name only after this has run, so it has to come before
// anything that looks them up.
void RegisterGameUiComponents() {
    using engine::ComponentRegistry;
    // The string is the key, not the class: renaming a class leaves content working as long as its
    // key stays, while changing a key cuts off content that holds the old one. Here each key
    // equals its class name.
    ComponentRegistry::Register<PanelManager>("PanelManager");
    ComponentRegistry::Register<BackButtonController>("BackButtonController");
    ComponentRegistry::Register<MessagePanel>("MessagePanel");
    ComponentRegistry::Register<MessagePanel2>("MessagePanel2");
    ComponentRegistry::Register<SmallNoticePanel>("SmallNoticePanel");
    ComponentRegistry::Register<QuitPanel>("QuitPanel");
    ComponentRegistry::Register<SubPanel>("SubPanel");
    ComponentRegistry::Register<SafeAreaHandler>("SafeAreaHandler");
    ComponentRegistry::Register<NoticeIcon>("NoticeIcon");
    ComponentRegistry::Register<Fader>("Fader");
    ComponentRegistry::Register<BackGroundManager>("BackGroundManager");
    // Home derives from engine::Component and not from Panel, as do MenuController and KeyPanel;
    // both kinds register the same way.
    ComponentRegistry::Register<Home>("Home");
    ComponentRegistry::Register<MenuController>("MenuController");
    ComponentRegistry::Register<GameUI>("GameUI");
    ComponentRegistry::Register<ResultPanel>("ResultPanel");
    ComponentRegistry::Register<FinishEndlessPanel>("FinishEndlessPanel");
    ComponentRegistry::Register<ResultPanelFail>("ResultPanelFail");
    ComponentRegistry::Register<RewardPanel>("RewardPanel");
    ComponentRegistry::Register<FinishChallengePanel>("FinishChallengePanel");
    ComponentRegistry::Register<RandomLevelPanel>("RandomLevelPanel");
    ComponentRegistry::Register<RatePanel>("RatePanel");
    ComponentRegistry::Register<KeyPanel>("KeyPanel");
    ComponentRegistry::Register<ContinuePanel>("ContinuePanel");
}

} // namespace game

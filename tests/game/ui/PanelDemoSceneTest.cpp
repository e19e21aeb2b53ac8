/*
 * Loads the shipped panel demo scene and walks through it as a player would: back with nothing
 * open, the button that shows the message, then back to close it. The component types are
 * registered in SetUp because the scene file is turned into objects by the test afterwards.
 */
#include "engine/input/Input.h"
#include "engine/render/RenderComponents.h"
#include "engine/render/Screen.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIComponents.h"
#include "game/ui/BackButtonController.h"
#include "game/ui/GameUiComponents.h"
#include "game/ui/MessagePanel.h"
#include "game/ui/UiHooks.h"
#include "support/SceneHarness.h"

using namespace engine;

namespace {

// The shipped demo scene as a player uses it: the button opens the message, back closes it.
class PanelDemoSceneTest : public testing_support::SceneHarness {
protected:
    void SetUp() override {
        Screen::Set(540, 960);
        Screen::SetSafeArea({0, 0, 540, 960});
        game::UiHooks::Reset();
        RegisterRenderComponents();
        RegisterUIComponents();
        game::RegisterGameUiComponents();
    }
    void PressBack() {
        Input::InjectKey("Escape", true);
        Frame();
        Input::InjectKey("Escape", false);
        Frame();
    }
};

TEST_F(PanelDemoSceneTest, ButtonOpensTheMessageAndBackClosesIt) {
    ASSERT_TRUE(LoadSceneFile("scenes/PanelDemo.json"));
    Frame();
    GameObject* panel = Find("Canvas/Panels/MessagePanel");
    ASSERT_NE(panel, nullptr);
    // The static reference has to lead to the panel in this scene, since that is the one callers
    // open through it.
    ASSERT_EQ(game::MessagePanel::Instance.Get(), panel->GetComponent<game::MessagePanel>());
    EXPECT_FALSE(panel->ActiveSelf());

    PressBack();
    EXPECT_FALSE(panel->ActiveSelf()) << "back with nothing open does nothing";

    FindComponent<Button>("Canvas/Safe/ShowButton")->Press();
    Frame();
    ASSERT_TRUE(panel->ActiveSelf());
    EXPECT_NE(FindComponent<Text>("Canvas/Panels/MessagePanel/Box/Message")->text, "");
    // The panel has to be open for a moment before back is pressed; the half second after the
    // press covers the closing animation.
    Seconds(1.1);
    PressBack();
    Seconds(0.5);
    EXPECT_FALSE(panel->ActiveSelf());
    EXPECT_TRUE(game::BackButtonController::Instance->stack.empty());
}

} // namespace

// The levels' clickable props: Button2D, Button2D2 (with its press feedback) and SpriteButton.
#include "game/player/Button2D.h"
#include "engine/core/EventBinding.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Animator.h"
#include "engine/ui/AnimatorController.h"
#include "engine/ui/PointerEvents.h"
#include "game/base/LevelInPlay.h"
#include "game/base/PanelsShown.h"
#include "game/player/Button2D2.h"
#include "game/player/SpriteButton.h"
#include "support/EngineFixture.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

using engine::GameObject;
using game::LevelInPlay;
using game::PanelsShown;

// Shared setup for the three button kinds. The panel flags and the level's done flag are static
// and outlive a test, so both are reset before and after each one; a flag left set would make
// later presses fail.
class Button2DTest : public testing_support::EngineFixture {
protected:
    void SetUp() override {
        PanelsShown::Reset();
        LevelInPlay::Reset();
    }
    void TearDown() override {
        PanelsShown::Reset();
        LevelInPlay::Reset();
    }
    // A bound event that counts its calls.
    void Count(engine::EventBinding& binding) {
        // The listener keeps a pointer to this fixture, and all bindings add to the same counter.
        // Tests that run several cases set `calls` back to 0 themselves.
        binding.AddListener([this] { ++calls; });
    }
    // An animator with the button's two parameters, so what the button sets can be read.
    engine::Animator* AddAnimator(GameObject* go) {
        auto controller = std::make_shared<engine::AnimatorController>();
        engine::AnimatorParameter holding;
        holding.name = "isHolding";
        holding.type = engine::AnimatorParameter::Type::Bool;
        engine::AnimatorParameter click;
        click.name = "Click";
        click.type = engine::AnimatorParameter::Type::Trigger;
        controller->parameters = {holding, click};
        auto* animator = go->AddComponent<engine::Animator>();
        // One clipless state: an animator binds its parameters when it enters a state.
        controller->states.push_back({"Idle", -1, 1, {}});
        // Assigned last, when the parameters and the state are complete, so the animator never
        // sees a half-built controller.
        animator->controller = controller;
        return animator;
    }
    int calls = 0;
};

TEST_F(Button2DTest, Button2DIsInertUnderEachPanelAndOnceTheLevelIsDone) {
    auto* button = GameObject::Create("Prop")->AddComponent<game::Button2D>();
    Count(button->callback);
    button->OnPointerPressWorld({});
    EXPECT_EQ(calls, 1);

    // Each case raises one panel, tries both ways of pressing, then lowers it and presses again.
    // The last step shows that the panel was the cause and that the refusal does not outlast it.
    struct Case {
        const char* name;
        PanelsShown::Kind panel;
    } cases[] = {{"message", PanelsShown::Message},
                 {"no internet", PanelsShown::NoInternet},
                 {"continue", PanelsShown::Continue},
                 {"rewind", PanelsShown::Rewind}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        calls = 0;
        PanelsShown::Set(c.panel, true);
        button->OnPointerPressWorld({});
        button->OnPointerDown({});
        EXPECT_EQ(calls, 0);
        PanelsShown::Set(c.panel, false);
        button->OnPointerDown({});
        EXPECT_EQ(calls, 1);
    }
    calls = 0;
    // No panel is up at this point, so the done flag alone has to stop the press.
    LevelInPlay::isDone = true;
    button->OnPointerPressWorld({});
    EXPECT_EQ(calls, 0);
}

TEST_F(Button2DTest, Button2D2TapClicksAndAHoldDoesNot) {
    auto* go = GameObject::Create("Prop");
    // Kept inactive until both components are on it, so the button can find the animator when it
    // starts.
    go->SetActive(false);
    auto* animator = AddAnimator(go);
    auto* button = go->AddComponent<game::Button2D2>();
    go->SetActive(true);
    Count(button->callback);
    Frame();
    ASSERT_EQ(button->anim.Get(), animator);

    // The frame counts lie on either side of the 0.3 s limit: at 60 frames a second, 16 frames are
    // about 0.27 s and 19 about 0.32 s.
    struct Case {
        const char* name;
        int heldFrames;
        bool clicks;
    } cases[] = {{"tap", 6, true}, {"just under 0.3 s", 16, true}, {"0.3 s hold", 19, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        calls = 0;
        // No transition consumes the trigger in this controller, so one set by an earlier tap
        // would still be set in the hold case.
        animator->ResetTrigger("Click");
        button->OnPointerPressWorld({});
        EXPECT_TRUE(button->isDown);
        EXPECT_TRUE(animator->GetBool("isHolding"));
        Frames(c.heldFrames);
        button->OnPointerReleaseWorld({});
        EXPECT_FALSE(button->isDown);
        EXPECT_FALSE(animator->GetBool("isHolding"));
        // GetBool also reads a trigger, showing whether it is set and waiting.
        EXPECT_EQ(animator->GetBool("Click"), c.clicks);
        // The callback runs after a long hold too. What the hold withholds is the Click trigger,
        // so just the animation differs.
        EXPECT_EQ(calls, 1);
    }
}

TEST_F(Button2DTest, Button2D2RefusesThePressNotTheRelease) {
    auto* button = GameObject::Create("Prop")->AddComponent<game::Button2D2>();
    Count(button->callback);
    Frame();
    // A release with no press of its own is no click.
    button->OnPointerUp({});
    EXPECT_EQ(calls, 0);

    struct Case {
        const char* name;
        PanelsShown::Kind panel;
        bool done;
        bool works;
    } cases[] = {{"message", PanelsShown::Message, false, false},
                 {"no internet", PanelsShown::NoInternet, false, false},
                 {"level done", PanelsShown::Kind(0), true, false},
                 // Only the two message boxes stop this one.
                 {"continue", PanelsShown::Continue, false, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        calls = 0;
        // Kind(0) stands for no panel in the level-done case, so there is nothing to raise.
        if (c.panel) PanelsShown::Set(c.panel, true);
        LevelInPlay::isDone = c.done;
        button->OnPointerDown({});
        EXPECT_EQ(button->isDown, c.works);
        // After a refused press `isDown` is false, so this release has no press to complete and
        // must not call back.
        button->OnPointerUp({});
        EXPECT_EQ(calls, c.works ? 1 : 0);
        // Both gates are cleared here, so a case cannot be refused because of the one before it.
        PanelsShown::Reset();
        LevelInPlay::isDone = false;
    }

    // Pressed before the panel opened: letting go still lands.
    calls = 0;
    button->OnPointerDown({});
    // The gate applies to the press alone. The button is already down when the message opens, so
    // the release still calls back.
    PanelsShown::Set(PanelsShown::Message, true);
    button->OnPointerUp({});
    EXPECT_EQ(calls, 1);
}

TEST_F(Button2DTest, SpriteButtonCallsItsActionWhenItHasOne) {
    auto* button = GameObject::Create("Sprite")->AddComponent<game::SpriteButton>();
    button->OnPointerPressWorld({}); // nothing bound: nothing happens
    Count(button->action);
    LevelInPlay::isDone = true; // it has no gate
    button->OnPointerPressWorld({});
    button->OnPointerDown({});
    // One call from each of the two ways of pressing. The first press came before Count bound a
    // listener, so it adds nothing.
    EXPECT_EQ(calls, 2);
}

} // namespace

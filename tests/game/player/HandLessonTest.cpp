// The hand lesson on the shipped controls: the lesson's clicking hand points at the context
// button, the button's own small hint stays out of it, and the texts come from the vocabulary.
#include "../GameRegistration.h"
#include "engine/anim/SkeletonGraphic.h"
#include "engine/core/GameObject.h"
#include "engine/prefs/Prefs.h"
#include "engine/render/Screen.h"
#include "engine/ui/Animator.h"
#include "engine/ui/Text.h"
#include "game/base/ProjectLayers.h"
#include "game/localization/Localization.h"
#include "game/player/HandMove.h"
#include "game/player/ITriggerRemote.h"
#include "game/player/OnScreenKeyHandler.h"
#include "support/SceneHarness.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using engine::GameObject;

class HandLessonTest : public testing_support::SceneHarness {
protected:
    void SetUp() override {
        engine::Prefs::SetStore(nullptr);
        engine::Screen::Set(1080, 1920);
        game::ApplyProjectLayers();
        game_test::RegisterGameComponents();
        game::Localization::Reset();
        // The shipped overlay, with a lesson text content left as a placeholder.
        ASSERT_TRUE(LoadSceneText(R"({"roots": [{"name": "Canvas",
            "components": [{"type": "RectTransform"}, {"type": "Canvas"}],
            "children": [{"prefab": "prefabs/ui/Controls",
                "overrides": {"HandTut/Text": {"fields": {"Text": {"text": "placeholder"}}}}}]}]})"));
        Frame();
        keys = game::OnScreenKeyHandler::Instance.Get();
        ASSERT_TRUE(keys);
    }
    void TearDown() override {
        game::Localization::Reset();
        engine::Prefs::SetStore(nullptr);
    }
    GameObject* Hint() const { return keys->handAnim->gameObject; }

    game::OnScreenKeyHandler* keys = nullptr;
};

class FakeLever : public engine::Component, public game::ITriggerRemote {
public:
    int calls = 0;
    void CallTriggerEvent() override { ++calls; }
    bool IsTriggered() override { return true; }
    std::shared_ptr<const engine::Sprite> GetRemoteSprite() override { return nullptr; }
};

TEST_F(HandLessonTest, TheLessonHandClicksAtTheContextButtonAlone) {
    auto* text = Find("Canvas/Controls/HandTut/Text")->GetComponent<engine::Text>();
    EXPECT_EQ(text->GetText(), game::Localization::Get("/Tutorial/HandTut"));
    EXPECT_NE(text->GetText(), "placeholder");

    auto* lever = GameObject::Create("Lever")->AddComponent<FakeLever>();
    // As a lever does: the lesson, then the remote with the hint of a never used lever.
    keys->ShowHandTriggerTut();
    keys->OnTriggerRemote(lever, true, 0, true);
    EXPECT_TRUE(keys->handTutObj->ActiveSelf());
    Seconds(0.6);
    EXPECT_FALSE(Hint()->ActiveSelf());
    EXPECT_TRUE(keys->triggerRemoteObj->ActiveSelf());
    EXPECT_FALSE(keys->jumpBtn->ActiveSelf());
    auto* hand = Find("Canvas/Controls/HandTut/Hand")->GetComponent<game::HandMove>();
    auto* skeleton = hand->gameObject->GetComponentInChildren<engine::SkeletonGraphic>();
    ASSERT_TRUE(skeleton);
    EXPECT_EQ(skeleton->CurrentAnimationName(), "click3");
    // Its glide ends on the button.
    Seconds(1.2);
    EXPECT_EQ(skeleton->CurrentAnimationName(), "click_loop");
    engine::Vector3 tip = hand->transform->Position();
    engine::Vector3 button = keys->triggerRemoteObj->transform->Position();
    EXPECT_LT((tip - button).Length(), 40) << "tip " << tip.x << "," << tip.y;

    keys->TriggerBtn();
    Frame();
    EXPECT_EQ(lever->calls, 1);
    EXPECT_FALSE(keys->handTutObj->ActiveSelf());
    EXPECT_TRUE(keys->jumpBtn->ActiveSelf());
}

} // namespace

// The tap props a designer places (push button, wall button, bell, hint sign), the pointing
// hand and the tutorial pop-up, loaded from their prefabs and pressed as a finger would.
#include "../mechanisms/MechanismFixture.h"
#include "engine/anim/SkeletonAnimation.h"
#include "engine/anim/SkeletonGraphic.h"
#include "engine/content/detail/TiledMapLoader.h"
#include "engine/input/Input.h"
#include "engine/physics/Physics2D.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/EventSystem.h"
#include "game/mechanisms/Lever.h"
#include "game/player/HandTut.h"
#include "game/ui/SubPanel.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using engine::GameObject;
using engine::Input;
using engine::PointerPhase;
using engine::Vector2;

// Presses the props through injected pointer events, so a tap goes the whole way: input, event
// system, world picker, collider, the prop's component and at last the call bound to it. The
// binding made by LoadProp hides a panel, so the panel's disappearance is the proof that the call
// arrived.
class TapPropPrefabsTest : public mechanisms_test::MechanismFixture {
protected:
    // The base's set-up comes first, and the picker is then put on the event system in use. A
    // point over no collider gives null, so that press reaches nothing.
    void SetUp() override {
        MechanismFixture::SetUp();
        // As the game does, a press no widget takes goes to the collider under it; here the
        // screen is the world, one pixel to a unit.
        engine::EventSystem::Get()->SetWorldPicker([](Vector2 screen) -> GameObject* {
            engine::Collider2D* hit = engine::Physics2D::OverlapPoint(screen);
            return hit ? hit->gameObject : nullptr;
        });
    }

    // The prop at the origin, bound to hide "Target" (a SubPanel takes SetActive).
    void LoadProp(const std::string& prefab, const std::string& component,
                  const std::string& field) {
        // The target is named by its path, so the object called "Target" in the level text below
        // has to stay under Level/map. The argument false is what turns the SetActive call into a
        // hide.
        std::string binding = R"([{"target": {"ref": "Level/map/Target"}, "method": "SetActive",
                                  "argument": false}])";
        engine::Log::BeginCapture();
        // Puts the binding into the named field of the named component. For the bell this gives
        // "fields": {"Button2D": {"callback": [...]}}, followed by the target as a second object
        // of the level.
        ASSERT_TRUE(LoadLevel(R"({"prefab": "prefabs/mechanisms/)" + prefab +
                              R"(", "name": "Prop", "fields": {")" + component + R"(": {")" +
                              field + R"(": )" + binding + R"(}}},
            {"name": "Target", "components": [{"type": "SubPanel"}]})"));
        std::string log = engine::Log::EndCapture();
        // The log is searched as well because a level can load and still have reported a problem,
        // such as a field it could not fill.
        EXPECT_EQ(log.find("error"), std::string::npos) << log;
        EXPECT_EQ(log.find("warning"), std::string::npos) << log;
        Frame();
    }
    // Both events use the same pointer id and point, so they form one tap. The frame after the
    // release is needed because the bound call comes with the release, not with the press.
    void Tap(Vector2 at, int frames = 1) {
        Input::InjectPointer(1, PointerPhase::Began, at);
        Frames(frames);
        Input::InjectPointer(1, PointerPhase::Ended, at);
        Frame();
    }
    // Looks the target up anew on each call, because every LoadProp in a test's loop brings a new,
    // visible target.
    bool TargetShown() const { return Find("Level/map/Target")->ActiveSelf(); }
};

// The points lie close on either side of the prop's edge, measured from its origin, so a collider
// that grows or shrinks noticeably fails the test. The push button, for instance, must react at x
// = 0 and ignore x = 0.7 at the same height.
TEST_F(TapPropPrefabsTest, ATapOnEachPropReachesItsBindingAndATapBesideItDoesNot) {
    struct Case {
        const char* prefab;
        const char* component;
        const char* field;
        Vector2 on;     // a point on the drawn prop
        Vector2 beside; // just off it
    } cases[] = {
        {"PushButton", "Button2D2", "callback", {0, 1.2f}, {0.7f, 1.2f}},
        {"WallButton", "Button2D2", "callback", {0, 0}, {0, 0.7f}},
        {"Bell", "Button2D", "callback", {0, -0.36f}, {0, -0.9f}},
        {"HintSign", "SpriteButton", "action", {0, 1.1f}, {0.8f, 1.1f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.prefab);
        LoadProp(c.prefab, c.component, c.field);
        // The miss has to come first: the binding can only hide the target, so after a hit a
        // wrongly accepted tap beside the prop would change nothing.
        Tap(c.beside);
        EXPECT_TRUE(TargetShown());
        Tap(c.on);
        EXPECT_FALSE(TargetShown());
    }
}

// Injects the press and the release separately instead of using Tap, because the state between the
// two is what is being checked.
TEST_F(TapPropPrefabsTest, PushAndWallButtonsSinkWhileHeldAndBounceAfterATap) {
    struct Case {
        const char* prefab;
        Vector2 on;
        const char* face; // the tinted sprite under Cap
    } cases[] = {{"PushButton", {0, 1.2f}, "Dome"}, {"WallButton", {0, 0}, "Face"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.prefab);
        LoadProp(c.prefab, "Button2D2", "callback");
        engine::Transform* cap = Find("Level/map/Prop/Cap")->transform;
        auto* face =
            FindComponent<engine::SpriteRenderer>("Level/map/Prop/Cap/" + std::string(c.face));
        ASSERT_TRUE(face);
        Input::InjectPointer(1, PointerPhase::Began, c.on);
        // Long enough for the cap to squash and the face to darken; both have 1 as their resting
        // value.
        Seconds(0.15);
        EXPECT_LT(cap->LocalScale().y, 0.85f);
        EXPECT_LT(face->color.r, 0.9f); // darker while held
        EXPECT_TRUE(TargetShown());     // the call comes with the release
        Input::InjectPointer(1, PointerPhase::Ended, c.on);
        // Catches the cap in the middle of its bounce, while it is taller than at rest. Half a
        // second later this would be over.
        Seconds(0.1);
        EXPECT_FALSE(TargetShown());
        EXPECT_GT(cap->LocalScale().y, 1.0f); // the "Click" bounce
        Seconds(0.5);
        // The cap and the tint must return exactly to 1, so that nothing of one press is carried
        // into the next.
        EXPECT_FLOAT_EQ(cap->LocalScale().y, 1);
        EXPECT_FLOAT_EQ(face->color.r, 1);
    }
}

TEST_F(TapPropPrefabsTest, TheHintSignShowsTheHiddenHandWhereItsBindingSays) {
    // The sign stands at x = 3, so the tap goes to (3, 1.1), the height used for the sign in the
    // table above. The three numbers of the argument reach SetUp as one position.
    ASSERT_TRUE(LoadLevel(R"(
        {"prefab": "prefabs/mechanisms/HandTut", "name": "Hand"},
        {"prefab": "prefabs/mechanisms/HintSign", "name": "Sign", "transform": {"position": [3, 0]},
         "fields": {"SpriteButton": {"action": [
            {"target": {"ref": "Level/map/Hand"}, "method": "SetUp", "argument": [-2, 1.5, 0]}]}}})"));
    Frame();
    GameObject* hand = Find("Level/map/Hand");
    // The level text does not mark the hand as inactive, so it must have hidden itself by the end
    // of the first frame. It still has to be registered as Instance while hidden.
    EXPECT_FALSE(hand->ActiveSelf());
    EXPECT_EQ(game::HandTut::Instance.Get(), hand->GetComponent<game::HandTut>());
    Tap({3, 1.1f});
    EXPECT_TRUE(hand->ActiveSelf());
    EXPECT_EQ(hand->transform->LocalPosition(), engine::Vector3(-2, 1.5f, 0));
    // The skeleton sits on a child that bears the same name as the prop, hence Hand/Hand.
    auto* skeleton = FindComponent<engine::SkeletonAnimation>("Level/map/Hand/Hand");
    ASSERT_TRUE(skeleton);
    EXPECT_EQ(skeleton->CurrentAnimationName(), "click_loop");
}

TEST_F(TapPropPrefabsTest, ThePopUpsClipTapsItsHandThenLoopsAndHidesItself) {
    engine::Log::BeginCapture();
    // The pop-up starts inactive, so its clip cannot have begun before the loop below shows it.
    ASSERT_TRUE(LoadSceneText(R"({"roots": [{"name": "Canvas", "components": [{"type": "Canvas"}],
        "children": [{"prefab": "prefabs/ui/TutPopUp", "name": "PopUp", "active": false}]}]})"));
    Frame();
    GameObject* popUp = Find("Canvas/PopUp");
    auto* hand = FindComponent<engine::SkeletonGraphic>("Canvas/PopUp/Hand");
    ASSERT_TRUE(popUp && hand);
    // Shown twice: each showing plays the clip from its start.
    for (int showing = 0; showing < 2; ++showing) {
        SCOPED_TRACE(showing);
        // Goes through the panel's own SetActive, the method that a binding would call.
        popUp->GetComponent<game::SubPanel>()->SetActive(true);
        Seconds(0.4);
        EXPECT_EQ(hand->CurrentAnimationName(), "click3");
        Seconds(0.8); // click3 is 0.6 s
        EXPECT_EQ(hand->CurrentAnimationName(), "click_loop");
        EXPECT_TRUE(popUp->ActiveSelf());
        // The looks are at 0.4, 1.2 and 3.3 s after showing, so the pop-up has to hide itself
        // somewhere between the last two.
        Seconds(2.1);
        EXPECT_FALSE(popUp->ActiveSelf());
    }
    std::string log = engine::Log::EndCapture();
    EXPECT_EQ(log.find("error"), std::string::npos) << log;
    EXPECT_EQ(log.find("warning"), std::string::npos) << log;
}

TEST_F(TapPropPrefabsTest, ATiledMapBindsAPropToAnotherObjectOfTheMap) {
    // As Tiled 1.8 saves an "EventCall" class property: the target is the object's id.
    const char* map = R"({"type": "map", "version": "1.8", "tiledversion": "1.8.2",
     "orientation": "orthogonal", "renderorder": "right-down", "width": 2, "height": 2,
     "tilewidth": 32, "tileheight": 32, "infinite": false, "nextlayerid": 2, "nextobjectid": 4,
     "tilesets": [], "layers": [{"type": "objectgroup", "id": 1, "name": "Props", "visible": true,
      "opacity": 1, "x": 0, "y": 0, "draworder": "topdown", "objects": [
      {"id": 1, "name": "Button", "type": "mechanisms/PushButton", "x": 100, "y": 100, "width": 0,
       "height": 0, "rotation": 0, "visible": true, "point": true, "properties": [
        {"name": "callback", "propertytype": "EventCall", "type": "class",
         "value": {"method": "CallTriggerEvent", "target": 2}}]},
      {"id": 2, "name": "Lever", "type": "mechanisms/Lever", "x": 300, "y": 100, "width": 0,
       "height": 0, "rotation": 0, "visible": true, "point": true},
      {"id": 3, "name": "Sign", "type": "mechanisms/HintSign", "x": 600, "y": 100, "width": 0,
       "height": 0, "rotation": 0, "visible": true, "point": true, "properties": [
        {"name": "action", "propertytype": "EventCall", "type": "class",
         "value": {"method": "Hide", "target": 9}}]}]}]})";
    engine::Log::BeginCapture();
    auto data = engine::TiledMapLoader::FromText(map, "levels/Props.tmj");
    // A scene that cannot be opened gives a negative number. The data is tested first, so a map
    // that failed to parse is not opened at all.
    ASSERT_TRUE(data && engine::SceneManager::OpenScene(data, "levels/Props.tmj") >= 0);
    std::string log = engine::Log::EndCapture();
    // The sign names an object the map lacks: logged, and its binding stays empty.
    EXPECT_NE(log.find("action.target: no object with id 9"), std::string::npos) << log;
    Frame();
    // The path runs from the map to its object layer to the object; the first two are both called
    // Props.
    auto* lever = FindComponent<game::Lever>("Props/Props/Lever");
    ASSERT_TRUE(lever);
    // A hundred pixels make one unit and y is turned over, so the button at (100, 100) stands at
    // (1, -1) and the sign at x = 600 stands at x = 6. The added 1.2 and 1.1 are the heights at
    // which these props are tapped.
    Tap({1, -1 + 1.2f});
    EXPECT_TRUE(lever->isTriggered);
    Tap({6, -1 + 1.1f}); // nothing to call, nothing breaks
    EXPECT_TRUE(lever->isTriggered);
}

} // namespace

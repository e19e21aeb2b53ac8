/*
 * Turns prefab and scene JSON into live objects and compares them with the text they came from.
 * Inline text goes through PrefabLoader, while files written by a test are loaded by name through
 * Resources. The resulting PrefabData is then instantiated under a parent, detached, or as scene
 * roots. The JSON names component types by string, so SetUp registers the types of
 * TestComponents.h before a test loads anything.
 */
#include "ContentFixture.h"
#include "TestComponents.h"
#include "engine/content/PrefabInstantiate.h"
#include "engine/content/detail/PrefabLoader.h"

#include <gmock/gmock.h>

using namespace engine;
using namespace content_test;
using ::testing::IsEmpty;

namespace {

class PrefabTest : public testing_support::ContentFixture {
protected:
    // The base fixture is set up first, then the types are registered; "Lever" and "Counter" in
    // the JSON are looked up by these registrations.
    void SetUp() override {
        ContentFixture::SetUp();
        RegisterTestComponents();
    }
    // Returns null for a path that is not there, so a test can assert on the result instead of
    // reading gameObject through a null transform.
    static GameObject* Child(GameObject* go, const std::string& path) {
        Transform* t = go->transform->Find(path);
        return t ? t->gameObject : nullptr;
    }
};

// A ref path starts with the root's own name: "Lever" is the root, "Lever/Handle" its child, and
// ":Lever" or ":Counter" after the path picks a component there. Position and scale give two
// numbers, and the second reward has no currency, so that defaults are exercised too.
const char* kLever = R"({
  "name": "Lever", "tag": "Switch", "layer": 4,
  "transform": {"position": [1, 2], "rotation": 90, "scale": [2, 3]},
  "components": [{"type": "Lever", "fields": {
      "count": 3, "speed": 1.5, "on": true, "label": "pull", "tint": "#FF0000",
      "offset": [0.5, -1], "weights": [1, 2],
      "rewards": [{"amount": 5, "currency": "coin"}, {"amount": 1}],
      "target": {"ref": "Lever/Handle"},
      "peer": {"ref": "Lever/Hidden:Lever"},
      "group": [{"ref": "Lever"}, {"ref": "Lever/Handle"}],
      "onPull": [{"target": {"ref": "Lever/Handle:Counter"}, "method": "Add", "argument": 2}]
  }}],
  "children": [
    {"name": "Handle", "components": [{"type": "Counter"}]},
    {"name": "Hidden", "active": false,
     "components": [{"type": "Lever", "fields": {"target": {"ref": "Lever"}}}]}
  ]
})";

TEST_F(PrefabTest, EachInstanceGetsItsOwnReferencesAndHiddenPartsSleepUntilShown) {
    // Declared outside the lambda because the detached instance at the end is made from the same
    // data. An ASSERT inside the lambda leaves only the lambda; copies would then stay null and
    // the ASSERT_NE in the loop ends the test.
    std::shared_ptr<const PrefabData> data;
    GameObject* parent = GameObject::Create("Level");
    GameObject* copies[2] = {};
    auto lines = LinesOf([&] {
        data = PrefabLoader::FromText(kLever, "prefabs/Lever.json");
        ASSERT_NE(data, nullptr);
        copies[0] = Instantiate(data, parent->transform);
        copies[1] = Instantiate(data, parent->transform);
    });
    EXPECT_THAT(lines, IsEmpty());

    for (GameObject* copy : copies) {
        ASSERT_NE(copy, nullptr);
        // Adds the copy's slot to failure messages, which tells the two rounds of the loop apart.
        SCOPED_TRACE(copy->Id().slot);
        auto* lever = copy->GetComponent<Lever>();
        GameObject* handle = Child(copy, "Handle");
        GameObject* hidden = Child(copy, "Hidden");
        ASSERT_TRUE(lever && handle && hidden);
        EXPECT_EQ(copy->transform->Parent(), parent->transform);
        EXPECT_EQ(copy->tag, "Switch");
        EXPECT_EQ(copy->layer, 4);
        // [1, 2] leaves z at 0; the scale [2, 3] below leaves z at 1, not 0, so the object is not
        // flattened.
        EXPECT_EQ(copy->transform->LocalPosition(), Vector3(1, 2, 0));
        // A single number is a turn in degrees about z. The angle is read back from a rotation,
        // hence the tolerance.
        EXPECT_NEAR(copy->transform->LocalEulerAngles().z, 90, 1e-3);
        EXPECT_EQ(copy->transform->LocalScale(), Vector3(2, 3, 1));

        EXPECT_EQ(lever->count, 3);
        EXPECT_FLOAT_EQ(lever->speed, 1.5f);
        EXPECT_TRUE(lever->on);
        EXPECT_EQ(lever->label, "pull");
        // Six hex digits carry no alpha, and the colour comes out opaque: FF, 00, 00 gives (1, 0,
        // 0, 1).
        EXPECT_EQ(lever->tint, Color(1, 0, 0, 1));
        EXPECT_EQ(lever->offset, Vector2(0.5f, -1));
        // "weights" looks just like "offset" in the JSON; the type of the field decides between a
        // list and a vector. The outer parentheses keep the comma in the braces from splitting the
        // macro's arguments.
        EXPECT_EQ(lever->weights, (std::vector<float>{1, 2})) << "a pair of numbers as a list";
        ASSERT_EQ(lever->rewards.size(), 2u);
        EXPECT_EQ(lever->rewards[0].amount, 5);
        EXPECT_EQ(lever->rewards[0].currency, "coin");
        EXPECT_EQ(lever->rewards[1].currency, "") << "a key left out keeps its default";

        // References point into this very copy.
        EXPECT_EQ(lever->target.Get(), handle);
        // The component sits on an inactive child, so references have to resolve to sleeping parts
        // as well.
        EXPECT_EQ(lever->peer.Get(), hidden->GetComponent<Lever>());
        ASSERT_EQ(lever->group.size(), 2u);
        EXPECT_EQ(lever->group[0].Get(), copy);
        EXPECT_EQ(lever->group[1].Get(), handle);
        EXPECT_EQ(hidden->GetComponent<Lever>()->target.Get(), copy);
        // The binding was made from the method name "Add" and argument 2. This copy's Counter goes
        // from 0 to 2; a binding shared by both copies would leave one of the two Handles without
        // its 2.
        lever->onPull.Invoke();
        EXPECT_EQ(handle->GetComponent<Counter>()->total, 2);

        // An inactive part stays inactive, its components asleep until it is shown.
        EXPECT_TRUE(lever->awoke);
        EXPECT_FALSE(hidden->ActiveSelf());
        EXPECT_FALSE(hidden->GetComponent<Lever>()->awoke);
        // Waking happens within SetActive: no frame runs before the next check.
        hidden->SetActive(true);
        EXPECT_TRUE(hidden->GetComponent<Lever>()->awoke);
    }
    EXPECT_NE(copies[0]->GetComponent<Lever>()->target.Get(),
              copies[1]->GetComponent<Lever>()->target.Get());

    // Off the scene nothing wakes, until attached.
    GameObject* detached = InstantiateDetached(*data);
    ASSERT_NE(detached, nullptr);
    // Fields are filled although the object is in no scene, so count is already 3 while Awake has
    // not run. AttachToScene then wakes the component before it returns.
    EXPECT_FALSE(detached->IsInScene());
    EXPECT_FALSE(detached->GetComponent<Lever>()->awoke);
    EXPECT_EQ(detached->GetComponent<Lever>()->count, 3);
    engine.AttachToScene(detached, engine.ActiveScene());
    EXPECT_TRUE(detached->GetComponent<Lever>()->awoke);
}

TEST_F(PrefabTest, NestedPrefabsTakeOverridesAndKeepTheirInnerReferences) {
    // The reference is written with Door's own names. It has to hold for each instance, even where
    // the outer file renames both the root and the leaf.
    Write("prefabs/Door.json", R"({
      "name": "Door",
      "components": [{"type": "Lever", "fields": {"count": 1, "label": "door",
                                                  "target": {"ref": "Door/Leaf"}}}],
      "children": [{"name": "Leaf", "components": [{"type": "Counter", "fields": {"total": 10}}]}]
    })");
    // In an instance, "fields" is keyed by component type and changes the prefab's root,
    // "overrides" is keyed by the child's path inside the prefab, and "components" and "children"
    // add new parts. The Switch refers to the names after renaming: "Level/Red Door/Panel", not
    // "Leaf".
    Write("Level.json", R"({
      "name": "Level",
      "children": [
        {"name": "Switch", "components": [{"type": "Lever", "fields": {
            "target": {"ref": "Level/Red Door/Panel"}, "peer": {"ref": "Level/Red Door:Lever"}}}]},
        {"prefab": "prefabs/Door"},
        {"prefab": "prefabs/Door.json", "name": "Red Door", "active": false,
         "transform": {"position": [3, 0]},
         "fields": {"Lever": {"count": 7}},
         "overrides": {"Leaf": {"name": "Panel",
                                "fields": {"Counter": {"total": 20, "enabled": false}},
                                "children": [{"name": "Knob"}]}},
         "components": [{"type": "Counter", "fields": {"total": 1}}]}
      ]
    })");
    GameObject* level = nullptr;
    auto lines = LinesOf([&] { level = Instantiate(Resources::LoadPrefab("Level")); });
    EXPECT_THAT(lines, IsEmpty());
    ASSERT_NE(level, nullptr);

    GameObject* door = Child(level, "Door");
    GameObject* red = Child(level, "Red Door");
    ASSERT_TRUE(door && red);
    auto* doorLever = door->GetComponent<Lever>();
    auto* redLever = red->GetComponent<Lever>();
    // The plain instance keeps the values of the file, 1 and 10, though its sibling made from the
    // same prefab overrides them with 7 and 20.
    EXPECT_EQ(doorLever->count, 1);
    EXPECT_EQ(doorLever->target.Get(), Child(door, "Leaf"));
    EXPECT_EQ(Child(door, "Leaf")->GetComponent<Counter>()->total, 10);

    EXPECT_EQ(redLever->count, 7) << "overridden";
    EXPECT_EQ(redLever->label, "door") << "not overridden";
    EXPECT_FALSE(red->ActiveSelf());
    EXPECT_EQ(red->transform->LocalPosition().x, 3);
    GameObject* panel = Child(red, "Panel");
    ASSERT_NE(panel, nullptr) << "the override renamed Leaf";
    EXPECT_EQ(redLever->target.Get(), panel) << "the prefab's own reference follows its copy";
    EXPECT_EQ(panel->GetComponent<Counter>()->total, 20);
    // "enabled" is not among the fields Counter describes; it sits beside them in the JSON and
    // sets the component's own enabled state.
    EXPECT_FALSE(panel->GetComponent<Counter>()->Enabled());
    EXPECT_NE(Child(panel, "Knob"), nullptr);
    // Only components on the root itself are collected. The Counter with total 20 is on Panel, so
    // exactly the added one, with total 1, is expected.
    std::vector<Counter*> counters;
    red->GetComponents(counters);
    ASSERT_EQ(counters.size(), 1u);
    EXPECT_EQ(counters[0]->total, 1) << "a component added to the instance";

    auto* switchLever = Child(level, "Switch")->GetComponent<Lever>();
    EXPECT_EQ(switchLever->target.Get(), panel) << "the outer file names objects inside instances";
    EXPECT_EQ(switchLever->peer.Get(), redLever);

    // Asked by another spelling, the nested prefab is the one already loaded.
    EXPECT_EQ(Resources::LoadPrefab("prefabs/Door"), Resources::LoadPrefab("./prefabs/Door.json"));
}

// With "roots" in place of a single object, a ref path starts at the name of a root, which lets
// Panel point at its neighbour Wallet.
TEST_F(PrefabTest, ASceneFileHoldsSeveralRootsThatNameEachOther) {
    auto data = PrefabLoader::FromText(R"({"roots": [
        {"name": "Wallet", "components": [{"type": "Counter"}]},
        {"name": "Panel", "components": [{"type": "Lever", "fields": {"target": {"ref": "Wallet"}}}]}
    ]})",
                                       "scenes/Two.json");
    ASSERT_NE(data, nullptr);
    auto roots = InstantiateScene(*data, engine.ActiveScene());
    // Roots come back in file order: Wallet is 0 and Panel 1. The size is asserted first because
    // both are indexed below.
    ASSERT_EQ(roots.size(), 2u);
    EXPECT_EQ(roots[1]->GetComponent<Lever>()->target.Get(), roots[0]);
    EXPECT_TRUE(roots[1]->ActiveInHierarchy());
}

} // namespace

#include "ContentFixture.h"
#include "TestComponents.h"
#include "engine/content/PrefabInstantiate.h"
#include "engine/content/detail/PrefabLoader.h"

#include <gmock/gmock.h>

using namespace engine;
using namespace content_test;
using ::testing::HasSubstr;

namespace {

class EventBindingTest : public testing_support::ContentFixture {
protected:
    void SetUp() override {
        ContentFixture::SetUp();
        RegisterTestComponents();
    }
};

// A button's click as content: literal arguments of each kind, a target named as an object,
// a listener that takes the event's own argument, and the failures that must not stop the rest.
TEST_F(EventBindingTest, CallsEachMethodWithItsLiteralAndSkipsBrokenOnes) {
    auto data = PrefabLoader::FromText(R"({
      "name": "Panel",
      "components": [{"type": "Lever", "fields": {"onPull": [
          {"target": {"ref": "Panel/Coins:Counter"}, "method": "Add", "argument": 3},
          {"target": {"ref": "Panel/Coins"}, "method": "Say", "argument": "x2"},
          {"target": {"ref": "Panel/Coins"}, "method": "Fail"},
          {"target": {"ref": "Panel/Coins"}, "method": "Jump"},
          {"target": {"ref": "Panel/Gone"}, "method": "Ping"},
          {"target": {"ref": "Panel/Coins"}, "method": "Ping"},
          {"target": {"ref": "Panel/Coins"}, "method": "Add"}
      ]}}],
      "children": [{"name": "Coins", "components": [{"type": "Counter"}]},
                   {"name": "Gone", "components": [{"type": "Counter"}]}]
    })",
                                       "ui/Panel.json");
    ASSERT_NE(data, nullptr);
    GameObject* panel = Instantiate(data);
    ASSERT_NE(panel, nullptr);
    auto* counter = panel->transform->Find("Coins")->gameObject->GetComponent<Counter>();
    Destroy(panel->transform->Find("Gone")->gameObject);
    Frame();
    int byCode = 0;
    auto& binding = panel->GetComponent<Lever>()->onPull;
    binding.AddListener([&] { ++byCode; });

    auto lines = LinesOf([&] { binding.Invoke(Value(10)); });
    EXPECT_EQ(counter->total, 3 + 10) << "the literal, then the event's argument";
    EXPECT_EQ(counter->said, "x2");
    EXPECT_EQ(counter->pings, 1) << "calls after the broken ones still run";
    EXPECT_EQ(byCode, 1);
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_THAT(lines[0], HasSubstr("Fail failed: broken"));
    EXPECT_THAT(lines[1], HasSubstr("no component of Coins has a method Jump"));
    EXPECT_THAT(lines[2], HasSubstr("the target of Ping is gone"));

    // Cloning the live panel copies the content listeners onto the clone's own objects, and
    // leaves out what code added.
    GameObject* clone = engine::Instantiate(panel);
    auto* cloneCounter = clone->transform->Find("Coins")->gameObject->GetComponent<Counter>();
    LinesOf([&] { clone->GetComponent<Lever>()->onPull.Invoke(); });
    EXPECT_EQ(cloneCounter->total, 13 + 3) << "its own counter, copied with its total";
    EXPECT_EQ(counter->total, 13);
    EXPECT_EQ(byCode, 1);
}

} // namespace

/*
 * Feeds prefab loading one kind of mistake at a time and checks that the damage stays local. Each
 * entry of kCases pairs a broken document with the words its log line must contain and a check of
 * what was still built. The one parameterized test writes the document under the fixture's
 * temporary root, loads it, builds it more than once while the log is captured, and then examines
 * both the log and the first object built.
 */
#include "ContentFixture.h"
#include "TestComponents.h"
#include "engine/content/PrefabInstantiate.h"

#include <gmock/gmock.h>

#include <functional>

using namespace engine;
using namespace content_test;
using ::testing::HasSubstr;

namespace {

struct BadCase {
    // Serves as the test's suffix, which gtest wants unique and made of letters, digits and
    // underscores, and as the file name under bad/. NestsItself refers to its own file by this
    // name, so the two must be changed together.
    const char* name;
    const char* text;               // null: the file is not there
    std::vector<std::string> named; // what the one log line must name
    // Checks the defaults on what was built (null when nothing could be).
    std::function<void(GameObject*)> check;
};

// Null when the root, the Lid child or its Lever is missing. Several checks dereference the result
// at once, so they rely on the Lever having survived the mistake.
Lever* LidLever(GameObject* root) {
    Transform* lid = root ? root->transform->Find("Lid") : nullptr;
    return lid ? lid->gameObject->GetComponent<Lever>() : nullptr;
}

const BadCase kCases[] = {
    {"UnknownType",
     R"({"name": "Box", "children": [{"name": "Lid", "components": [{"type": "Hinge"}, {"type": "Lever"}]}]})",
     {"children[0].components[0]", "Box/Lid", "Hinge"},
     [](GameObject* root) {
         ASSERT_NE(LidLever(root), nullptr) << "the rest of the object stays";
     }},
    {"UnknownField",
     R"({"name": "Box", "children": [{"name": "Lid", "components": [{"type": "Lever", "fields": {"cont": 3, "count": 2}}]}]})",
     {"children[0].components[0].fields.cont", "Box/Lid", "Lever.cont"},
     [](GameObject* root) { EXPECT_EQ(LidLever(root)->count, 2); }},
    {"WrongValueType",
     R"({"name": "Box", "children": [{"name": "Lid", "components": [{"type": "Lever", "fields": {"count": "three", "label": "ok"}}]}]})",
     {"children[0].components[0].fields.count", "Box/Lid", "Lever.count", "three"},
     [](GameObject* root) {
         // The unusable count keeps its default of 0, while label beside it is still set.
         EXPECT_EQ(LidLever(root)->count, 0);
         EXPECT_EQ(LidLever(root)->label, "ok");
     }},
    {"WrongRecordKey",
     R"({"name": "Box", "children": [{"name": "Lid", "components": [{"type": "Lever", "fields": {"rewards": [{"amount": 1, "colour": 2}]}}]}]})",
     {"children[0].components[0].fields.rewards", "Box/Lid", "Lever.rewards"},
     [](GameObject* root) { EXPECT_TRUE(LidLever(root)->rewards.empty()); }},
    {"MissingReference",
     R"({"name": "Box", "children": [{"name": "Lid", "components": [{"type": "Lever", "fields": {"target": {"ref": "Box/Hinge"}}}]}]})",
     {"children[0].components[0].fields.target", "Box/Lid", "Lever.target", "Box/Hinge"},
     [](GameObject* root) { EXPECT_FALSE(LidLever(root)->target); }},
    {"MissingAsset",
     R"({"name": "Box", "children": [{"name": "Lid", "components": [{"type": "Lever", "fields": {"note": "notes/none.txt", "count": 1}}]}]})",
     {"children[0].components[0].fields.note", "Box/Lid", "Lever.note", "notes/none.txt"},
     [](GameObject* root) {
         EXPECT_EQ(LidLever(root)->note, nullptr);
         EXPECT_EQ(LidLever(root)->count, 1);
     }},
    {"MissingNestedPrefab",
     R"({"name": "Box", "children": [{"prefab": "prefabs/Hinge", "name": "Lid", "fields": {"Lever": {"count": 1}}}]})",
     {"children[0].prefab", "Box/Lid", "prefabs/Hinge"},
     [](GameObject* root) {
         ASSERT_NE(root->transform->Find("Lid"), nullptr) << "a plain object in its place";
         // The nested entry's override for Lever has no component to land on, and this must not
         // add a second log line.
         EXPECT_EQ(LidLever(root), nullptr);
     }},
    {"NestsItself",
     R"({"name": "Box", "children": [{"prefab": "bad/NestsItself", "name": "Lid"}]})",
     {"children[0].prefab", "Box/Lid", "bad/NestsItself"},
     [](GameObject* root) { ASSERT_NE(root->transform->Find("Lid"), nullptr); }},
    {"MalformedJson", R"({"name": "Box", "children": [}})", {"line 1"}, nullptr},
    {"MissingFile", nullptr, {}, nullptr},
};

class BadContentTest : public testing_support::ContentFixture,
                       public ::testing::WithParamInterface<BadCase> {
protected:
    void SetUp() override {
        ContentFixture::SetUp();
        RegisterTestComponents();
        // The loader cannot report a failure, it only wraps the path, so the null note in
        // MissingAsset comes from the absent file.
        Resources::RegisterLoader<Note>(".txt", [](const AssetRequest& r) {
            return std::make_shared<const Note>(Note{r.path});
        });
    }
};

// One line naming the file, the JSON path, the object and the field; defaults in place; no crash;
// and a retry from the same template does not say it again.
TEST_P(BadContentTest, GivesOneClearLineAndADefault) {
    const BadCase& c = GetParam();
    std::string path = std::string("bad/") + c.name + ".json";
    if (c.text) Write(path, c.text);
    GameObject* first = nullptr;
    auto lines = LinesOf([&] {
        auto data = Resources::LoadPrefab(path);
        if (!data) return;
        // The second build from the same data and the third through another load must log nothing
        // more. If the load gives no data, first stays null.
        first = Instantiate(data);
        Instantiate(data);
        Instantiate(Resources::LoadPrefab(path));
    });
    // Has to stop the test on failure, since lines[0] is read next.
    ASSERT_EQ(lines.size(), 1u) << ::testing::PrintToString(lines);
    EXPECT_THAT(lines[0], HasSubstr(path));
    for (const std::string& part : c.named)
        EXPECT_THAT(lines[0], HasSubstr(part));
    if (c.check) {
        ASSERT_NE(first, nullptr);
        c.check(first);
    } else {
        EXPECT_EQ(first, nullptr);
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, BadContentTest, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace

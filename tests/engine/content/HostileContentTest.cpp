/*
 * Loads content with extreme nesting, numbers outside the range of their field, properties of the
 * wrong kind and coordinates far beyond use. The parameterized tests send each nested shape
 * through Resources, the JsonReader tests work on json::Document directly, and the last group
 * writes small maps and prefabs and instantiates what loads. A refusal is expected to leave a
 * default or no data at all, and to log the file and the place.
 */
#include "ContentFixture.h"
#include "TestComponents.h"
#include "engine/content/JsonReader.h"
#include "engine/content/PrefabInstantiate.h"
#include "engine/core/Layers.h"

#include <gmock/gmock.h>

#include <functional>

using namespace engine;
using namespace content_test;
using ::testing::HasSubstr;

namespace {

std::string Repeat(const std::string& part, int times) {
    std::string out;
    out.reserve(part.size() * size_t(times));
    for (int i = 0; i < times; ++i)
        out += part;
    return out;
}

// Content nested far deeper than any author writes: each recursive reader would overflow the
// stack, so the document is refused whole with one line naming the file.
struct DeepCase {
    const char* name;
    const char* path;
    // Makes the document for n levels. A group or a child adds an object and an array each, an
    // ArrayField level just one array.
    std::function<std::string(int)> text;
};

const DeepCase kDeep[] = {
    {"TiledGroups", "levels/Deep.tmj",
     [](int n) {
         return R"({"type": "map", "layers": [)" +
                Repeat(R"({"type": "group", "name": "g", "layers": [)", n) + Repeat("]}", n) + "]}";
     }},
    {"PrefabChildren", "prefabs/Deep.json",
     [](int n) { return Repeat(R"({"name": "c", "children": [)", n) + "{}" + Repeat("]}", n); }},
    {"ArrayField", "prefabs/DeepField.json",
     [](int n) {
         return R"({"name": "Box", "components": [{"type": "Lever", "fields": {"label": )" +
                Repeat("[", n) + Repeat("]", n) + "}}]}";
     }},
};

class DeepContentTest : public testing_support::ContentFixture,
                        public ::testing::WithParamInterface<DeepCase> {
protected:
    void SetUp() override {
        ContentFixture::SetUp();
        RegisterTestComponents();
    }
};

TEST_P(DeepContentTest, IsRefusedWithOneLineNamingTheFile) {
    const DeepCase& c = GetParam();
    // The shallowest of these is ArrayField, with four brackets open around the value and then
    // 20000 more.
    Write(c.path, c.text(20000));
    std::shared_ptr<const PrefabData> data;
    auto lines = LinesOf([&] { data = Resources::LoadPrefab(c.path); });
    EXPECT_EQ(data, nullptr);
    ASSERT_EQ(lines.size(), 1u) << ::testing::PrintToString(lines);
    EXPECT_THAT(lines[0], HasSubstr(c.path));
    EXPECT_THAT(lines[0], HasSubstr("nested deeper than"));
}

TEST_P(DeepContentTest, ModestNestingStillLoads) {
    const DeepCase& c = GetParam();
    // 40 levels reach 82 open brackets in TiledGroups, two for the map and two for each group. A
    // nesting limit lowered below that would fail here.
    Write(c.path, c.text(40));
    EXPECT_NE(Resources::LoadPrefab(c.path), nullptr);
}

INSTANTIATE_TEST_SUITE_P(Cases, DeepContentTest, ::testing::ValuesIn(kDeep),
                         [](const auto& info) { return std::string(info.param.name); });

// The parser library itself: reading and then freeing a value nested this deep must not
// recurse (the depth check runs before it, and its own destructor is iterative).
TEST(JsonReaderTest, DeepTextIsRefusedBeforeParsingAndNamesTheLine) {
    Log::BeginCapture();
    json::Document doc;
    std::string deep = "\n";
    deep += Repeat("[", 200000);
    deep += Repeat("]", 200000);
    EXPECT_FALSE(doc.Parse(deep, "deep.json"));
    std::string log = Log::EndCapture();
    EXPECT_FALSE(doc.Root().Exists());
    EXPECT_THAT(log, HasSubstr("deep.json: nested deeper than"));
    EXPECT_THAT(log, HasSubstr("line 2"));
    // Brackets inside texts and comments are not nesting.
    std::string quoted = "// [[[[\n{\"a\": \"";
    // 1000 brackets in a string and a few in comments, while only one object is really open. The
    // same doc is parsed again after its refusal, so a failed parse must not spoil it.
    quoted += Repeat("[", 1000);
    quoted += "\"} /* {{{{ */";
    EXPECT_TRUE(doc.Parse(quoted, "ok.json"));
}

TEST(JsonReaderTest, PathsAndCheckedNumbersFollowTheOnePolicy) {
    json::Document doc;
    ASSERT_TRUE(doc.Parse(R"({"layers": [{"objects": [{"x": "left", "n": 3000000000,
                                "m": -2.0, "f": 1e300, "odd key": 1}]}]})",
                          "map.tmj"));
    json::Reader o = doc.Root()["layers"].At(0)["objects"].At(0);
    EXPECT_EQ(o.Path(), "layers[0].objects[0]");
    // An absent key still gives a reader that knows its path. A key with a space in it is shown in
    // brackets and quotes instead of after a dot.
    EXPECT_EQ(o["missing"].Path(), "layers[0].objects[0].missing");
    EXPECT_EQ(o["odd key"].Path(), "layers[0].objects[0][\"odd key\"]");
    Log::BeginCapture();
    EXPECT_EQ(o.Number("x", 7), 7);
    // 3000000000 is above the int limit of 2147483647, so the default 5 comes back, while -2.0 has
    // no fraction and passes as -2. 1e300 is refused even by Number. A missing key gives its
    // default too, but without a log line.
    EXPECT_EQ(o.Int("n", 5), 5);
    EXPECT_EQ(o.Int("m", 5), -2);
    EXPECT_EQ(o.Number("f", 1), 1);
    EXPECT_EQ(o.Int("missing", 9), 9);
    std::string log = Log::EndCapture();
    EXPECT_THAT(log, HasSubstr("map.tmj: layers[0].objects[0].x: should be a number"));
    EXPECT_THAT(log, HasSubstr("map.tmj: layers[0].objects[0].n: should be a whole number"));
    EXPECT_THAT(log, HasSubstr("map.tmj: layers[0].objects[0].f: should be a number"));
    EXPECT_THAT(log, ::testing::Not(HasSubstr("missing")));
    // A refused read changes nothing: the same value can still be read as a wider type.
    EXPECT_EQ(o["n"].AsInt64(), 3000000000);
    EXPECT_EQ(json::Document().Root().AsInt(), std::nullopt);
}

class HostileContentTest : public testing_support::ContentFixture {
protected:
    void SetUp() override {
        ContentFixture::SetUp();
        RegisterTestComponents();
        // Prefabs for Lever and Ground, the types that the objects in the maps name.
        Write("prefabs/Lever.json", R"({"name": "Lever", "components": [{"type": "Lever"}]})");
        Write("prefabs/Ground.json", R"({"name": "Ground", "components": [{"type": "Outline"}]})");
    }

    // Wraps the objects in a single group, which is why the log paths below start with
    // layers[0].objects and the built object is found under Things.
    static std::string Map(const std::string& objects) {
        return R"({"type": "map", "layers": [{"type": "objectgroup", "name": "Things",
                   "objects": [)" +
               objects + "]}]}";
    }
};

// A hand-edited map may declare "layer" an int and hold anything.
TEST_F(HostileContentTest, ALayerPropertyOfTheWrongKindKeepsTheLayerWithALine) {
    for (const char* value :
         {R"("value": true)", R"("value": null)", "", R"("value": 1e20)", R"("value": -3)"}) {
        SCOPED_TRACE(value);
        // Each pass rewrites the same file, so what the last pass loaded must be dropped before
        // the next load.
        Resources::Clear();
        // The comma is added only when there is a value, so the empty case becomes a well-formed
        // property that has no value at all.
        std::string prop =
            std::string(R"({"name": "layer", "type": "int")") + (*value ? ", " : "") + value + "}";
        Write("levels/Layer.tmj", Map(R"({"id": 1, "name": "L", "type": "Lever", "x": 0, "y": 0,
                                          "point": true, "properties": [)" +
                                      prop + "]}"));
        std::shared_ptr<const PrefabData> data;
        auto lines = LinesOf([&] { data = Resources::LoadPrefab("levels/Layer.tmj"); });
        ASSERT_NE(data, nullptr);
        ASSERT_EQ(lines.size(), 1u) << ::testing::PrintToString(lines);
        EXPECT_THAT(lines[0], HasSubstr("levels/Layer.tmj: layers[0].objects[0].properties[0]"));
        EXPECT_THAT(lines[0], HasSubstr("no layer"));
        GameObject* root = Instantiate(data);
        ASSERT_NE(root, nullptr);
        // The bad property costs only itself: the object is still built, on layer 0.
        EXPECT_EQ(root->transform->Find("Things/L")->gameObject->layer, 0);
    }
}

// An int field given a number it cannot hold keeps its default, with a line.
TEST_F(HostileContentTest, ANumberBeyondAnIntFieldKeepsTheDefault) {
    // An int ends at 2147483647, so even 2.5e9, a whole number, does not fit. The text is pasted
    // in without quotes and so reaches the reader as a number.
    for (const char* number : {"3000000000", "-3000000000", "1e20", "-1e300", "2.5e9"}) {
        SCOPED_TRACE(number);
        Resources::Clear();
        Write("prefabs/Big.json",
              std::string(
                  R"({"name": "Box", "components": [{"type": "Lever", "fields": {"count": )") +
                  number + "}}]}");
        GameObject* root = nullptr;
        auto lines =
            LinesOf([&] { root = Instantiate(Resources::LoadPrefab("prefabs/Big.json")); });
        ASSERT_NE(root, nullptr);
        EXPECT_EQ(root->GetComponent<Lever>()->count, 0);
        ASSERT_EQ(lines.size(), 1u) << ::testing::PrintToString(lines);
        EXPECT_THAT(lines[0], HasSubstr("components[0].fields.count"));
        EXPECT_THAT(lines[0], HasSubstr("cannot take"));
    }
}

// Geometry that would overflow drawing or physics: the map does not load, and says why; a
// prefab's own absurd pose or points are refused with a line, the rest kept.
TEST_F(HostileContentTest, AbsurdGeometryIsRefusedBeforeItReachesDrawing) {
    // One absurd value each: a polygon point, a position and a width. The polygon's other points
    // are fine, yet the whole map is refused.
    for (const char* object :
         {R"({"id": 1, "type": "Ground", "x": 0, "y": 0, "polygon": [{"x": 0, "y": 0},
             {"x": 1e30, "y": 1e30}, {"x": 0, "y": 10}]})",
          R"({"id": 1, "type": "Ground", "x": 1e30, "y": 0, "width": 10, "height": 10})",
          R"({"id": 1, "type": "Ground", "x": 0, "y": 0, "width": 1e12, "height": 10})"}) {
        SCOPED_TRACE(object);
        Resources::Clear();
        Write("levels/Absurd.tmj", Map(object));
        std::shared_ptr<const PrefabData> data;
        auto lines = LinesOf([&] { data = Resources::LoadPrefab("levels/Absurd.tmj"); });
        EXPECT_EQ(data, nullptr);
        ASSERT_EQ(lines.size(), 1u) << ::testing::PrintToString(lines);
        EXPECT_THAT(lines[0], HasSubstr("levels/Absurd.tmj: layers[0].objects[0]"));
        EXPECT_THAT(lines[0], HasSubstr("the map is not loaded"));
    }

    Write("prefabs/Far.json", R"({"name": "Far", "transform": {"position": [1e30, 1e30]},
        "components": [{"type": "Outline", "fields": {"points": [[0, 0], [1e30, 1e30], [0, 1]]}}]})");
    GameObject* far = nullptr;
    auto lines = LinesOf([&] { far = Instantiate(Resources::LoadPrefab("prefabs/Far.json")); });
    ASSERT_NE(far, nullptr);
    EXPECT_EQ(far->transform->LocalPosition(), Vector3(0, 0, 0));
    // One bad point empties the whole list although the other two are usable, since a part of the
    // points would draw a different shape.
    EXPECT_TRUE(far->GetComponent<Outline>()->points.empty());
    ASSERT_EQ(lines.size(), 2u) << ::testing::PrintToString(lines);
    // The pose is reported before the fields, so the order of the two lines is fixed.
    EXPECT_THAT(lines[0], HasSubstr("prefabs/Far.json: transform.position"));
    EXPECT_THAT(lines[1], HasSubstr("prefabs/Far.json: components[0].fields.points"));
}

} // namespace

/*
 * Loads a Tiled map as if it were a prefab and checks the object tree that comes out. Groups and
 * object layers become parents, and an object's class picks the prefab of the same name, whose
 * fields are then set from the object's properties and shape. Positions turn from pixels with y
 * down into units of 100 pixels with y up. The expected numbers below are all worked out from the
 * map text by that rule.
 */
#include "ContentFixture.h"
#include "TestComponents.h"
#include "engine/content/PrefabInstantiate.h"

#include <gmock/gmock.h>

using namespace engine;
using namespace content_test;
using ::testing::HasSubstr;

namespace {

class TiledMapTest : public testing_support::ContentFixture {
protected:
    void SetUp() override {
        ContentFixture::SetUp();
        RegisterTestComponents();
        // The file names match the classes used in the map. Lever has no Outline and Ground has no
        // Lever, so a component found on an object tells which prefab it came from.
        Write("prefabs/Lever.json", R"({"name": "Lever", "components": [{"type": "Lever"}]})");
        Write("prefabs/Ground.json", R"({"name": "Ground", "tag": "Ground",
                                         "components": [{"type": "Outline"}]})");
    }
    static GameObject* At(GameObject* root, const std::string& path) {
        Transform* t = root->transform->Find(path);
        return t ? t->gameObject : nullptr;
    }
    // Dividing by 100, adding offsets and turning shapes leave small float errors, so places are
    // compared with a tolerance.
    static void ExpectNear(Vector3 actual, Vector3 expected) {
        EXPECT_NEAR(actual.x, expected.x, 1e-4);
        EXPECT_NEAR(actual.y, expected.y, 1e-4);
        EXPECT_NEAR(actual.z, expected.z, 1e-4);
    }
};

// As Tiled 1.8 saves it (classes as "type"), with one object in the newer spelling ("class").
const char* kMap = R"({
 "type": "map", "version": "1.8", "tiledversion": "1.8.2", "orientation": "orthogonal",
 "renderorder": "right-down", "width": 2, "height": 2, "tilewidth": 32, "tileheight": 32,
 "infinite": false, "nextlayerid": 5, "nextobjectid": 7, "tilesets": [],
 "layers": [
  {"type": "group", "id": 1, "name": "Room", "visible": true, "opacity": 1, "x": 0, "y": 0,
   "offsetx": 100, "offsety": 50,
   "layers": [
    {"type": "objectgroup", "id": 2, "name": "Switches", "visible": true, "opacity": 1,
     "x": 0, "y": 0, "draworder": "topdown",
     "objects": [
      {"id": 1, "name": "Lever A", "type": "Lever", "x": 200, "y": 300, "width": 0,
       "height": 0, "rotation": 0, "visible": true, "point": true,
       "properties": [
        {"name": "count", "type": "int", "value": 4},
        {"name": "speed", "type": "float", "value": 2.5},
        {"name": "on", "type": "bool", "value": true},
        {"name": "Lever.label", "type": "string", "value": "left"},
        {"name": "tint", "type": "color", "value": "#8000ff00"},
        {"name": "target", "type": "object", "value": 3},
        {"name": "note", "type": "file", "value": "../../notes/hint.txt"},
        {"name": "tag", "type": "string", "value": "Switch"}]},
      {"id": 2, "name": "", "class": "Lever", "x": 0, "y": 0, "width": 0, "height": 0,
       "rotation": 0, "visible": false}
     ]},
    {"type": "objectgroup", "id": 3, "name": "Ground", "visible": true, "opacity": 1,
     "x": 0, "y": 0, "draworder": "index",
     "objects": [
      {"id": 3, "name": "Floor", "type": "Ground", "x": 100, "y": 200, "width": 0, "height": 0,
       "rotation": 0, "visible": true,
       "polygon": [{"x": 0, "y": 0}, {"x": 300, "y": 0}, {"x": 300, "y": 100}]},
      {"id": 4, "name": "Rail", "type": "Ground", "x": 0, "y": 0, "width": 0, "height": 0,
       "rotation": 0, "visible": true, "polyline": [{"x": 0, "y": 0}, {"x": 50, "y": -50}]},
      {"id": 5, "name": "Crate", "type": "Ground", "x": 100, "y": 100, "width": 200,
       "height": 100, "rotation": 90, "visible": true},
      {"id": 6, "name": "", "type": "", "x": 10, "y": 20, "width": 0, "height": 0,
       "rotation": 0, "visible": true, "point": true}
     ]}
   ]},
  {"type": "tilelayer", "id": 4, "name": "Tiles", "visible": true, "opacity": 1, "x": 0, "y": 0,
   "width": 2, "height": 2, "data": [0, 0, 0, 0]}
 ]
})";

TEST_F(TiledMapTest, GroupsClassesPropertiesAndShapesBecomeObjects) {
    // The root object takes its name from the file, without folder and extension, so the space in
    // the name has to survive.
    Write("levels/Block/Level 12.tmj", kMap);
    Write("notes/hint.txt", "pull");
    // The note's text is the path the loader was given. The map lies in levels/Block, so the
    // property's "../../notes/hint.txt" climbs two folders and arrives as "notes/hint.txt".
    Resources::RegisterLoader<Note>(
        ".txt", [](const AssetRequest& r) { return std::make_shared<const Note>(Note{r.path}); });
    GameObject* level = nullptr;
    auto lines =
        LinesOf([&] { level = Instantiate(Resources::LoadPrefab("levels/Block/Level 12")); });
    ASSERT_NE(level, nullptr);
    ASSERT_EQ(lines.size(), 1u) << "only the tile layer is worth a line";
    EXPECT_THAT(lines[0], HasSubstr("Tiles"));
    EXPECT_EQ(level->name, "Level 12");

    GameObject* room = At(level, "Room");
    ASSERT_NE(room, nullptr);
    // The group's offset of 100 by 50 pixels becomes 1 and -0.5.
    ExpectNear(room->transform->LocalPosition(), {1, -0.5f, 0});

    GameObject* leverA = At(level, "Room/Switches/Lever A");
    GameObject* floor = At(level, "Room/Ground/Floor");
    ASSERT_TRUE(leverA && floor);
    ExpectNear(leverA->transform->LocalPosition(), {2, -3, 0});
    // The world position adds the group's offset to the local one: 2 + 1 is 3 and -3 - 0.5 is
    // -3.5. The Switches layer between them has no offset and adds nothing.
    ExpectNear(leverA->transform->Position(), {3, -3.5f, 0});
    // The Lever prefab has no tag, so this comes from the map property, which is applied to the
    // object and not to a component field.
    EXPECT_EQ(leverA->tag, "Switch");
    auto* lever = leverA->GetComponent<Lever>();
    ASSERT_NE(lever, nullptr);
    // A bare property name such as count finds the field on the prefab's component, while
    // "Lever.label" names the component as well.
    EXPECT_EQ(lever->count, 4);
    EXPECT_FLOAT_EQ(lever->speed, 2.5f);
    EXPECT_TRUE(lever->on);
    EXPECT_EQ(lever->label, "left");
    // In #8000ff00 the leading 80 is the alpha, 128 of 255, followed by red 0, green 255 and blue
    // 0. In prefab text the six digits of #FF0000 start with red instead.
    EXPECT_EQ(lever->tint, Color(0, 1, 0, 128 / 255.0f)) << "#AARRGGBB";
    // The property holds the object id 3, which is Floor in a later layer, so it can be resolved
    // only once the objects of all layers exist.
    EXPECT_EQ(lever->target.Get(), floor);
    ASSERT_NE(lever->note, nullptr);
    EXPECT_EQ(lever->note->text, "notes/hint.txt") << "relative to the map, then to the root";

    // The newer "class" spelling; no name takes the prefab's; invisible is inactive.
    GameObject* second = At(level, "Room/Switches/Lever");
    ASSERT_NE(second, nullptr);
    EXPECT_NE(second->GetComponent<Lever>(), nullptr);
    EXPECT_FALSE(second->ActiveSelf());

    // A polygon keeps its origin; points are local, y flipped, in units of 100 pixels.
    EXPECT_EQ(floor->tag, "Ground");
    ExpectNear(floor->transform->LocalPosition(), {1, -2, 0});
    auto* outline = floor->GetComponent<Outline>();
    ASSERT_NE(outline, nullptr);
    // The last point, 300 by 100 pixels, becomes (3, -1). The points are relative to the object,
    // so Floor's own place is not added.
    EXPECT_EQ(outline->points, (std::vector<Vector2>{{0, 0}, {3, 0}, {3, -1}}));
    EXPECT_TRUE(outline->closed);

    auto* rail = At(level, "Room/Ground/Rail")->GetComponent<Outline>();
    // The rail goes up in the map, where y is -50, so the flip makes it +0.5.
    EXPECT_EQ(rail->points, (std::vector<Vector2>{{0, 0}, {0.5f, 0.5f}}));
    EXPECT_FALSE(rail->closed);

    // A rectangle turned 90 degrees clockwise about its top-left corner: its centre is the
    // object's position, and the turn reads back as -90 about z.
    GameObject* crate = At(level, "Room/Ground/Crate");
    // Before the turn the centre lies (100, 50) pixels from the corner. Turned 90 degrees
    // clockwise with y down, that becomes (-50, 100). Added to the corner at (100, 100) it gives
    // (50, 200), which is (0.5, -2) in units.
    ExpectNear(crate->transform->LocalPosition(), {0.5f, -2, 0});
    EXPECT_NEAR(crate->transform->LocalEulerAngles().z, 270, 1e-3);
    auto* box = crate->GetComponent<Outline>();
    // The size is that of the unturned rectangle, 200 by 100 pixels.
    EXPECT_EQ(box->size, Vector2(2, 1));
    // The corners lie half the size either side of the centre, from the lower left
    // counter-clockwise. They are not turned, because the transform already carries the rotation
    // and would apply it twice.
    EXPECT_EQ(box->points, (std::vector<Vector2>{{-1, -0.5f}, {1, -0.5f}, {1, 0.5f}, {-1, 0.5f}}));

    // No class: a plain object with only its place.
    GameObject* plain = At(level, "Room/Ground/Object 6");
    // With neither a name nor a prefab to take one from, the object is named after its id, 6.
    ASSERT_NE(plain, nullptr);
    // An empty class brings in no component from a prefab, so the count stays at one.
    EXPECT_EQ(plain->Components().size(), 1u);
    ExpectNear(plain->transform->LocalPosition(), {0.1f, -0.2f, 0});
}

} // namespace

/*
 * Feeds JSON text to the skeleton parser and checks both the data it returns and the messages it
 * logs. Parse wraps one parser call in a log capture, so a test can hold the two against each
 * other for the same text. The tests go from text that gives no data, through a skeleton that
 * loads without its faulty parts, to the triangles, colours and bounds built from valid shapes.
 */
#include "engine/anim/detail/SkeletonJson.h"
#include "engine/anim/SkeletonData.h"
#include "engine/core/Log.h"

#include <gtest/gtest.h>

#include <string>

using engine::SkeletonJson;

namespace {

struct Captured {
    std::shared_ptr<const engine::SkeletonData> data;
    std::string log;
};

// The capture opens before parsing and closes after it, so the log holds this text's messages. A
// null data pointer means the text was refused.
Captured Parse(const char* text) {
    engine::Log::BeginCapture();
    auto data = SkeletonJson::Parse(text, "bad.json");
    return {data, engine::Log::EndCapture()};
}

} // namespace

TEST(SkeletonJsonTest, WhatIsNotASkeletonGivesNothingAndSaysWhy) {
    // In order: empty text, a cut-off object, an array at the top, no bones, a bone without a
    // name, and bones given as an object instead of a list.
    const char* texts[] = {"",
                           "{",
                           "[]",
                           "{\"bones\": []}",
                           "{\"bones\": [{\"x\": 1}]}",
                           "{\"bones\": {\"root\": {}}}"};
    for (const char* text : texts) {
        Captured c = Parse(text);
        EXPECT_EQ(c.data, nullptr) << text;
        EXPECT_NE(c.log.find("bad.json"), std::string::npos) << text;
    }
}

TEST(SkeletonJsonTest, FaultyPartsAreSkippedWithALineAndTheRestLoads) {
    // Valid parts sit beside the faults, which tells skipping a part from refusing the whole. The
    // points of "flat" lie on one line and enclose no area.
    Captured c = Parse(R"({
      "bones": [{"name": "root"}, {"name": "arm", "parent": "ghost", "x": "far"}],
      "slots": [{"name": "a", "bone": "root", "attachment": "shape", "color": "red"},
                {"name": "b", "bone": "nobody"}],
      "skins": [{"name": "default", "attachments": {"a": {
          "shape": {"type": "circle", "radius": 10},
          "odd": {"type": "star"},
          "flat": {"type": "polygon", "points": [0, 0, 1, 1, 2, 2]}}}}],
      "animations": {
        "move": {
          "bones": {"arm": {"rotate": [{"time": 1, "angle": 90}, {"time": 0, "angle": 0,
                                        "curve": "wobbly"}]},
                    "ghost": {"rotate": [{"time": 0, "angle": 5}]}},
          "slots": {"a": {"attachment": [{"time": 0.5, "name": "missing"}]}}
        }
      },
      "mix": {"default": 0.2, "pairs": [{"from": "move", "to": "nothing", "duration": 1}]}
    })");
    ASSERT_NE(c.data, nullptr) << c.log;
    const engine::SkeletonData& d = *c.data;
    ASSERT_EQ(d.bones.size(), 2u);
    EXPECT_EQ(d.bones[1].parent, -1); // an unknown parent: made a root
    EXPECT_EQ(d.bones[1].x, 0);       // not a number: the default
    ASSERT_EQ(d.slots.size(), 1u);    // "b" has no bone
    EXPECT_EQ(d.slots[0].color, engine::Color::White());
    const engine::Skin& skin = d.DefaultSkin();
    // A lookup takes two steps: the slot turns the name into an index, then the skin is asked for
    // that slot and index. Below, -1 shows that a refused shape leaves no name in the slot.
    EXPECT_NE(skin.Get(0, d.slots[0].FindAttachmentName("shape")), nullptr);
    EXPECT_EQ(d.slots[0].FindAttachmentName("odd"), -1);
    EXPECT_EQ(d.slots[0].FindAttachmentName("flat"), -1);
    const engine::Animation* move = d.FindAnimation("move");
    ASSERT_NE(move, nullptr);
    ASSERT_EQ(move->bones.size(), 1u);
    // Keys out of order are sorted; an unknown curve is linear.
    EXPECT_EQ(move->bones[0].keys[0].time, 0);
    EXPECT_FALSE(move->bones[0].keys[0].curve.stepped);
    EXPECT_FLOAT_EQ(move->duration, 1);
    EXPECT_FLOAT_EQ(d.defaultMix, 0.2f);
    // The single pair leads to "nothing", which is no animation, so it is dropped while the
    // default mix stays.
    EXPECT_TRUE(d.mixes.empty());

    // Most words carry their quotes, so "x" matches the quoted field name and not a stray letter.
    for (const char* word : {"\"ghost\"", "\"x\"", "\"color\"", "\"nobody\"", "\"star\"",
                             "\"flat\"", "wobbly", "\"missing\"", "\"nothing\"", "sorted"})
        EXPECT_NE(c.log.find(word), std::string::npos) << word << "\n" << c.log;
    EXPECT_NE(c.log.find("bad.json"), std::string::npos);
}

TEST(SkeletonJsonTest, ShapesBecomeTrianglesInTheirBoneSpace) {
    Captured c = Parse(R"({
      "scale": 0.5,
      "bones": [{"name": "root"}],
      "slots": [{"name": "s", "bone": "root", "attachment": "r"}],
      "skins": [{"name": "default", "attachments": {"s": {
          "r": {"type": "rect", "x": 10, "width": 4, "height": 2, "fill": "#ff0000",
                "fillBottom": "#0000ff"},
          "o": {"type": "rect", "width": 4, "height": 2, "fill": "none", "outline": "#00ff00",
                "outlineWidth": 2},
          "c": {"type": "circle", "radius": 2, "radiusY": 4},
          "l": {"type": "polygon", "points": [4, 4, 2, 1, 0, 4, 0, 0, 4, 0]}}}}]
    })");
    ASSERT_NE(c.data, nullptr) << c.log;
    EXPECT_EQ(c.log, "");
    const engine::SkeletonData& d = *c.data;
    auto get = [&](const char* name) {
        return d.DefaultSkin().Get(0, d.slots[0].FindAttachmentName(name));
    };
    const engine::Attachment* r = get("r");
    ASSERT_NE(r, nullptr);
    // Scaled by 0.5 and moved by x: a 2 x 1 box centred on (5, 0), two triangles.
    EXPECT_FLOAT_EQ(r->bounds.x, 4);
    EXPECT_FLOAT_EQ(r->bounds.y, -0.5f);
    EXPECT_FLOAT_EQ(r->bounds.width, 2);
    EXPECT_FLOAT_EQ(r->bounds.height, 1);
    EXPECT_EQ(r->mesh.indices.size(), 6u);
    for (const engine::MeshVertex& v : r->mesh.vertices) // gradient: red on top, blue below
        EXPECT_EQ(v.color,
                  v.position.y > 0 ? engine::Color(1, 0, 0, 1) : engine::Color(0, 0, 1, 1));
    // An outline only: a band of width 1 around the box, half outside it.
    const engine::Attachment* o = get("o");
    ASSERT_NE(o, nullptr);
    // The 2 x 1 box gains half the scaled line width, 0.5, on each side: 2 + 1 = 3 wide and 1 + 1
    // = 2 high.
    EXPECT_FLOAT_EQ(o->bounds.width, 3);
    EXPECT_FLOAT_EQ(o->bounds.height, 2);
    for (const engine::MeshVertex& v : o->mesh.vertices)
        EXPECT_EQ(v.color, engine::Color(0, 1, 0, 1));
    const engine::Attachment* e = get("c");
    ASSERT_NE(e, nullptr);
    EXPECT_NEAR(e->bounds.width, 2, 1e-4f);
    EXPECT_NEAR(e->bounds.height, 4, 1e-4f);
    // A concave polygon (a notch in the top) is cut into ears: a fan from its first point would
    // cover the notch too.
    const engine::Attachment* l = get("l");
    ASSERT_NE(l, nullptr);
    // Five points cut into 5 - 2 = 3 triangles, so 9 indices.
    EXPECT_EQ(l->mesh.indices.size(), 9u);
    float area = 0;
    for (size_t i = 0; i + 2 < l->mesh.indices.size(); i += 3) {
        engine::Vector2 a = l->mesh.vertices[l->mesh.indices[i]].position;
        engine::Vector2 b = l->mesh.vertices[l->mesh.indices[i + 1]].position;
        engine::Vector2 cc = l->mesh.vertices[l->mesh.indices[i + 2]].position;
        // Half the cross product, made positive so that winding does not matter. Overlapping
        // triangles would count twice and show up in the sum.
        area += 0.5f * std::abs((b.x - a.x) * (cc.y - a.y) - (b.y - a.y) * (cc.x - a.x));
    }
    // The notch is 4 wide and 3 deep, scaled to 2 x 1.5, so the area is 4 - 1.5 = 2.5. A fan from
    // (4, 4) would add up to 5.5.
    EXPECT_NEAR(area, 2 * 2 - 0.5f * 2 * 1.5f, 1e-4f); // 4 x 4 square minus the notch, scaled
}

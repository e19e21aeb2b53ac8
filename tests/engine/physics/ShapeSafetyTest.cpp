/*
 * Feeds degenerate outlines to a polygon and an edge collider, rescales both between physics
 * steps, then checks what stayed solid through the shape count and a point query. A second test
 * runs the same random inserts and erases on PairIndex and a std::map and compares them.
 */
#include "PhysicsFixture.h"
#include "engine/core/Log.h"
#include "engine/physics/EdgeCollider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/PolygonCollider2D.h"
#include "engine/physics/detail/PairIndex.h"

#include <gmock/gmock.h>

#include <map>
#include <random>

using namespace physics_test;

namespace {

// Outlines Box2D would assert on (or quietly turn into a unit box) if handed over as they are.
struct NastyOutline {
    const char* name;
    std::vector<Vector2> points;
    bool solid;         // whether anything solid should remain
    bool covers = true; // and, if so, whether it still covers the middle of the unit square
};

const NastyOutline kNasty[] = {
    {"Empty", {}, false},
    {"TwoPoints", {{0, 0}, {1, 0}}, false},
    {"AllTheSame", {{1, 1}, {1, 1}, {1, 1}, {1, 1}}, false},
    {"Collinear", {{0, 0}, {1, 0}, {2, 0}, {3, 0}}, false},
    {"NearlyCollinear", {{0, 0}, {1, 1e-6f}, {2, 0}}, false},
    {"Sliver", {{0, 0}, {0.001f, 0}, {0.001f, 0.001f}}, false},
    {"DuplicatesInASquare", {{0, 0}, {0, 0}, {1, 0}, {1, 0}, {1, 1}, {0, 1}, {0, 1}}, true},
    {"RepeatedClosingPoint", {{0, 0}, {1, 0}, {1, 1}, {0, 1}, {0, 0}}, true},
    {"ManyPoints", {}, true},                                  // a 40-point circle, filled in below
    {"Bowtie", {{0, 0}, {1, 1}, {1, 0}, {0, 1}}, true, false}, // crosses itself: some of it
    {"Spike", {{0, 0}, {1, 0}, {1, 1}, {0.5f, 1}, {0.5f, 3}, {0.5f, 1}, {0, 1}}, true},
};

class Nasty : public PhysicsTest, public ::testing::WithParamInterface<NastyOutline> {
protected:
    std::vector<Vector2> Points() const {
        // Matched by name: renaming the table entry would hand out its empty point list while
        // still expecting a solid.
        if (std::string(GetParam().name) != "ManyPoints") return GetParam().points;
        std::vector<Vector2> circle;
        // Forty steps of 0.157 rad nearly close the circle: the last point, at 39 * 0.157 = 6.123,
        // stops one step short of 2 pi and so does not repeat the first.
        for (int i = 0; i < 40; ++i)
            circle.push_back(
                {0.5f + 0.5f * std::cos(i * 0.157f), 0.5f + 0.5f * std::sin(i * 0.157f)});
        return circle;
    }
};

TEST_P(Nasty, OutlinesNeverCrashAndKeepWhatIsSolid) {
    Log::BeginCapture();
    GameObject* polygonObject = Make("polygon", {0, 0});
    auto* polygon = polygonObject->AddComponent<PolygonCollider2D>();
    polygon->SetPoints(Points());
    GameObject* edgeObject = Make("edge", {10, 0});
    auto* edge = edgeObject->AddComponent<EdgeCollider2D>();
    edge->SetPoints(Points());
    // Rebuilt at other scales, mirrored and squashed.
    for (Vector3 scale : {Vector3{-1, 1, 1}, Vector3{1, 1e-4f, 1}, Vector3{3, 3, 1}}) {
        polygonObject->transform->SetLocalScale(scale);
        edgeObject->transform->SetLocalScale(scale);
        // Without a step here the next scale would replace this one before the world ran with it.
        Steps(1);
    }
    // The table's expectations are for the unscaled outline.
    polygonObject->transform->SetLocalScale({1, 1, 1});
    Steps(1);
    Log::EndCapture();
    EXPECT_EQ(polygon->ShapeCount() > 0, GetParam().solid);
    if (GetParam().solid && GetParam().covers) {
        // Bowtie is exempt: this point lies in its right lobe, and the table does not promise
        // which lobe survives.
        EXPECT_NE(Physics2D::OverlapPoint({0.6f, 0.5f}), nullptr);
    }
}

INSTANTIATE_TEST_SUITE_P(Physics, Nasty, ::testing::ValuesIn(kNasty),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(PairIndexTest, AgreesWithAMapThroughInsertsAndErases) {
    engine::PairIndex index(4); // small, so that it grows and its runs wrap around
    std::map<uint64_t, uint32_t> reference;
    // The fixed seed makes a failure repeatable.
    std::mt19937 random(7);
    for (int op = 0; op < 20000; ++op) {
        // Two halves of 0 to 63 give only 4096 keys, so 20000 operations often overwrite or erase
        // a present key.
        uint64_t key = (uint64_t(random() % 64) << 32) | (random() % 64);
        if (random() % 3 == 0) {
            index.Erase(key);
            reference.erase(key);
        } else {
            uint32_t value = uint32_t(random());
            index.Insert(key, value);
            reference[key] = value;
        }
        if (op % 97 == 0)
            for (uint64_t probe = 0; probe < 64; ++probe) {
                // Pairs each high half with a different low half, such as 10 with 70 % 64 = 6;
                // absent keys must give kNone.
                uint64_t k = (probe << 32) | (probe * 7 % 64);
                auto it = reference.find(k);
                ASSERT_EQ(index.Find(k),
                          it == reference.end() ? engine::PairIndex::kNone : it->second);
            }
    }
    EXPECT_EQ(index.Size(), reference.size());
    // The probes above cover only 64 keys, so every survivor is checked here.
    for (auto [k, v] : reference)
        EXPECT_EQ(index.Find(k), v);
}

} // namespace

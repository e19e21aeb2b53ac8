/*
 * Asks the physics world what lies at a point, in a circle or along a ray, against one fixed scene
 * whose layers, triggers and overlaps make each filter matter. SetUp builds the scene, and most
 * tests query it without running a step, so new colliders must be found at once. Overlap results
 * are compared by object name in order of creation, rays by nearest hit. The last test moves a
 * collider and shows when queries begin to see it.
 */
#include "PhysicsFixture.h"
#include "engine/core/Layers.h"
#include "engine/physics/Physics2D.h"

#include <gmock/gmock.h>

using namespace physics_test;
using ::testing::ElementsAreArray;

namespace {

// A small scene: a solid circle "a" (layer 0, made first), a solid box "b" (layer 1) beside
// it, a trigger circle "t" (layer 2) around both, a box "far" (layer 3) away from them.
class Queries : public PhysicsTest {
protected:
    // Along the x axis "a" covers -0.5 to 0.5, "b" -0.2 to 0.8, "t" -1 to 1 and "far" 4.5 to 5.5.
    // The expected values below follow from these spans, and the order of creation fixes the order
    // of results.
    void SetUp() override {
        PhysicsTest::SetUp();
        AddCircle(Make("a", {0, 0}, 0), 0.5f);
        AddBox(Make("b", {0.3f, 0}, 1), {1, 1});
        AddCircle(Make("t", {0, 0}, 2), 1, true);
        AddBox(Make("far", {5, 0}, 3), {1, 1});
    }
    static std::vector<std::string> Names(const std::vector<Collider2D*>& found) {
        std::vector<std::string> names;
        for (Collider2D* c : found)
            names.push_back(c->gameObject->name);
        return names;
    }
};

struct OverlapCase {
    Vector2 point;
    float radius;
    uint32_t mask;
    bool triggers;
    std::vector<std::string> expected; // in creation order
};

// Three forms of one query run on each case: the full list, the first hit and a fixed buffer. They
// must agree on both content and order.
TEST_F(Queries, OverlapCircleFirstAllAndBufferAgreeUnderMasks) {
    const uint32_t all = Layers::kAll;
    // At x = 0.7 with radius 0.05, "a" has ended at 0.5 while "b" and "t" still reach. From x = 3,
    // radius 1.6 reaches 4.6 and touches "far" at 4.5, but on the other side only 1.4, short of
    // "t" at 1.
    const OverlapCase cases[] = {
        {{0, 0}, 0.1f, all, true, {"a", "b", "t"}},
        {{0, 0}, 0.1f, all, false, {"a", "b"}},
        {{0, 0}, 0.1f, Layers::Mask(1) | Layers::Mask(2), true, {"b", "t"}},
        {{0.7f, 0}, 0.05f, all, true, {"b", "t"}},
        {{0.95f, 0}, 0.1f, Layers::Mask(2), true, {"t"}},
        {{3, 0}, 0.5f, all, true, {}},
        {{3, 0}, 1.6f, all, true, {"far"}},
        {{5, 0}, 0.1f, Layers::Mask(0), true, {}},
    };
    std::vector<Collider2D*> found;
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << "at " << c.point.x << "," << c.point.y << " r "
                                          << c.radius << " mask " << c.mask);
        EXPECT_EQ(Physics2D::OverlapCircleAll(c.point, c.radius, found, c.mask, c.triggers),
                  int(c.expected.size()));
        EXPECT_THAT(Names(found), ElementsAreArray(c.expected));
        Collider2D* first = Physics2D::OverlapCircle(c.point, c.radius, c.mask, c.triggers);
        EXPECT_EQ(first ? first->gameObject->name : "", c.expected.empty() ? "" : c.expected[0]);
        // Room for two only, so the case with three hits shows that the count stops at the
        // capacity and the earliest colliders are the ones kept.
        Collider2D* buffer[2] = {};
        int n = Physics2D::OverlapCircleNonAlloc(c.point, c.radius, buffer, 2, c.mask, c.triggers);
        EXPECT_EQ(n, std::min<int>(2, int(c.expected.size())));
        for (int i = 0; i < n; ++i)
            EXPECT_EQ(buffer[i]->gameObject->name, c.expected[i]);
    }
}

struct RayCase {
    const char* name;
    Vector2 origin, direction;
    float distance;
    uint32_t mask;
    bool triggers;
    const char* hit; // "" for none
    Vector2 point, normal;
    float hitDistance;
};

class Rays : public Queries, public ::testing::WithParamInterface<RayCase> {};

// Needs no step: the colliders made in SetUp can be hit straight away.
TEST_P(Rays, ReportTheNearestHitWithPointNormalAndDistance) {
    const RayCase& c = GetParam();
    RaycastHit2D hit = Physics2D::Raycast(c.origin, c.direction, c.distance, c.mask, c.triggers);
    // An empty name stands for a miss, so this compares hit or no hit before anything is read from
    // the result.
    ASSERT_EQ(bool(hit), *c.hit != 0);
    if (!hit) return;
    EXPECT_EQ(hit.collider->gameObject->name, c.hit);
    EXPECT_NEAR(hit.point.x, c.point.x, 1e-3f);
    EXPECT_NEAR(hit.point.y, c.point.y, 1e-3f);
    EXPECT_NEAR(hit.normal.x, c.normal.x, 1e-3f);
    EXPECT_NEAR(hit.normal.y, c.normal.y, 1e-3f);
    EXPECT_NEAR(hit.distance, c.hitDistance, 1e-3f);
}

const uint32_t kAll = Layers::kAll;
// The direction's length does not matter: (2, 0) from x = -5 still reports 4.5 units to the
// circle's side at -0.5. A ray that starts inside a shape hits it at distance 0, with the normal
// facing back along the ray. One of length 3 ends at -2, before the trigger at -1, and a zero
// direction hits nothing.
INSTANTIATE_TEST_SUITE_P(
    Physics, Rays,
    ::testing::Values(
        RayCase{"SolidOnly", {-5, 0}, {2, 0}, 100, kAll, false, "a", {-0.5f, 0}, {-1, 0}, 4.5f},
        RayCase{"TriggerFirst", {-5, 0}, {1, 0}, 100, kAll, true, "t", {-1, 0}, {-1, 0}, 4},
        RayCase{"MaskedToTheBox",
                {-5, 0},
                {1, 0},
                100,
                Layers::Mask(1),
                true,
                "b",
                {-0.2f, 0},
                {-1, 0},
                4.8f},
        RayCase{"FromAbove",
                {0.5f, 5},
                {0, -1},
                100,
                Layers::Mask(1),
                true,
                "b",
                {0.5f, 0.5f},
                {0, 1},
                4.5f},
        RayCase{"StartsInside", {0, 0}, {1, 0}, 10, Layers::Mask(0), true, "a", {0, 0}, {-1, 0}, 0},
        RayCase{"TooShort", {-5, 0}, {1, 0}, 3, kAll, true, "", {}, {}, 0},
        RayCase{"Infinite",
                {-5, 0},
                {1, 0},
                Physics2D::kInfinity,
                Layers::Mask(3),
                true,
                "far",
                {4.5f, 0},
                {-1, 0},
                9.5f},
        RayCase{"NoDirection", {-5, 0}, {0, 0}, 10, kAll, true, "", {}, {}, 0}),
    [](const auto& info) { return std::string(info.param.name); });

// The box spans 4.5 to 5.5 in x, so the nearest point to (8, 0) is (5.5, 0). A point already
// inside is returned unchanged, hence the exact comparison.
TEST_F(Queries, ACollidersOwnQueriesFollowItsShape) {
    auto* box = Physics2D::OverlapPoint({5, 0});
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->gameObject->name, "far");
    Bounds2D bounds = box->Bounds();
    EXPECT_NEAR(bounds.min.x, 4.5f, 0.02f);
    EXPECT_NEAR(bounds.max.y, 0.5f, 0.02f);
    Vector2 closest = box->ClosestPoint({8, 0});
    EXPECT_NEAR(closest.x, 5.5f, 1e-3f);
    EXPECT_NEAR(closest.y, 0.0f, 1e-3f);
    EXPECT_EQ(box->ClosestPoint({5.1f, 0.1f}), (Vector2{5.1f, 0.1f})) << "inside";
}

// Writing a transform does not move the collider in the world by itself. Either SyncTransforms or
// the next step carries it over, and both ways are tried in turn on the same object.
TEST_F(Queries, AMovedStaticColliderIsFoundWhereItWentAfterTheStep) {
    GameObject* far = GameObject::Find("far");
    far->transform->SetPosition({-5, 0, 0});
    EXPECT_EQ(Physics2D::OverlapPoint({-5, 0}), nullptr) << "the world has not seen the move";
    Physics2D::SyncTransforms();
    EXPECT_NE(Physics2D::OverlapPoint({-5, 0}), nullptr);
    far->transform->SetPosition({-8, 0, 0});
    Steps(1);
    EXPECT_NE(Physics2D::OverlapPoint({-8, 0}), nullptr);
    // The place it first stood in must be empty as well, so the collider was moved and not
    // duplicated.
    EXPECT_EQ(Physics2D::OverlapPoint({5, 0}), nullptr);
}

} // namespace

/*
 * Checks how the nearest safe point is found and which manager the static Instance names while
 * levels are shown and hidden. Make builds a level with a SafePoints object whose children are the
 * points, and the tests query the manager it returns. Instance follows activation, so the order of
 * the SetActive calls matters in the last test.
 */
#include "game/level/SafePointManager.h"
#include "engine/core/GameObject.h"
#include "support/EngineFixture.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using engine::GameObject;
using engine::Vector2;
using game::SafePointManager;

class SafePointManagerTest : public testing_support::EngineFixture {
protected:
    // A manager whose children sit at `points`, under a level moved by `offset`.
    SafePointManager* Make(const std::vector<Vector2>& points, Vector2 offset = {}) {
        auto* level = GameObject::Create("Level");
        level->transform->SetLocalPosition({offset.x, offset.y, 0});
        auto* go = GameObject::Create("SafePoints", level->transform);
        // Inactive while it is being filled, so the manager becomes active only once all its
        // points are in place.
        go->SetActive(false);
        for (size_t i = 0; i < points.size(); ++i)
            GameObject::Create(std::string("P").append(std::to_string(i)), go->transform)
                ->transform->SetLocalPosition({points[i].x, points[i].y, 0});
        auto* manager = go->AddComponent<SafePointManager>();
        go->SetActive(true);
        return manager;
    }
};

TEST_F(SafePointManagerTest, NearestPointInWorldSpaceEarlierChildOnATie) {
    // The level's offset of 10 on x puts the child at local 4 at world 14; the queries and the
    // expected points below are world positions too.
    SafePointManager* m = Make({{0, 0}, {4, 0}, {-4, 0}, {0, 3}}, {10, 0});
    EXPECT_EQ(m->points[1].x, 14);
    struct Case {
        Vector2 pos;
        Vector2 nearest;
    } cases[] = {
        {{10.5f, 0}, {10, 0}}, {{13, 0.5f}, {14, 0}},
        {{12, 0}, {10, 0}}, // halfway between the first two: the first wins
        {{6, 0}, {6, 0}},      {{10, 10}, {10, 3}},
        {{8, 0}, {10, 0}}, // halfway between the first and the third
    };
    for (const Case& c : cases) {
        Vector2 got = m->FindNearest(c.pos);
        EXPECT_EQ(got.x, c.nearest.x) << c.pos.x << "," << c.pos.y;
        EXPECT_EQ(got.y, c.nearest.y) << c.pos.x << "," << c.pos.y;
    }
}

TEST_F(SafePointManagerTest, WithoutChildrenTheHeroStaysWhereItWasSampled) {
    // With no points FindNearest hands the queried position back, so a caller gets a usable place
    // without asking whether the manager is empty.
    SafePointManager* m = Make({});
    Vector2 got = m->FindNearest({3, -2});
    EXPECT_EQ(got.x, 3);
    EXPECT_EQ(got.y, -2);
}

TEST_F(SafePointManagerTest, InstanceBelongsToTheLevelShown) {
    SafePointManager* first = Make({{0, 0}});
    EXPECT_EQ(SafePointManager::Instance.Get(), first);
    first->gameObject->SetActive(false);
    EXPECT_FALSE(SafePointManager::Instance);
    SafePointManager* second = Make({{1, 1}});
    // Activating a manager takes Instance over even while another is still active: second was
    // built and shown in between, yet first holds it again from here.
    first->gameObject->SetActive(true);
    EXPECT_EQ(SafePointManager::Instance.Get(), first);
    // Hiding the other level leaves the shown one's manager in place.
    second->gameObject->SetActive(false);
    EXPECT_EQ(SafePointManager::Instance.Get(), first);
}

} // namespace

/*
 * Puts one cone in a bare level, drops bodies around it and checks which of them end up in
 * visibleTargets. The first two tests call FindVisibleTargets themselves, so the result is known
 * at once; the last two leave the search to the timed loop, which needs a camera and
 * StartFindTargets or SetUp to run.
 */
#include "game/hazards/FieldOfView.h"

#include "../mechanisms/MechanismFixture.h"
#include "engine/core/Mathf.h"
#include "engine/core/Transform.h"
#include "game/hazards/CamWarning.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace {

using game::FieldOfView;

// A cone of radius 4 and opening 60 degrees at the origin, looking along +x, watching the
// Player layer and seeing through to it on Player; heroes are dropped where a case puts them.
class FieldOfViewTest : public mechanisms_test::MechanismFixture {
protected:
    void SetUp() override {
        MechanismFixture::SetUp();
        // Both masks are 512, which is 1 << 9, so the same single layer is searched for and seen
        // through.
        ASSERT_TRUE(LoadLevel(
            R"({"name": "Camera", "components": [{"type": "CamWarning"}, {"type": "FieldOfView",
            "fields": {"viewRadius": 4, "viewAngle": 60, "targetMask": 512, "playerMask": 512}}]})"));
        camera = FindComponent<game::CamWarning>("Level/map/Camera");
        view = FindComponent<FieldOfView>("Level/map/Camera");
        ASSERT_TRUE(camera && view);
        Frame();
    }
    engine::Transform* Hero(const char* name, engine::Vector2 at) {
        engine::BoxCollider2D* body = Body(name, "Hero", "Player");
        body->SetSize({0.4f, 0.4f});
        body->transform->SetPosition({at.x, at.y, 0});
        return body->transform;
    }
    bool Sees(engine::Transform* t) const {
        auto& list = view->visibleTargets;
        return std::find(list.begin(), list.end(), t) != list.end();
    }

    game::CamWarning* camera = nullptr;
    FieldOfView* view = nullptr;
};

TEST_F(FieldOfViewTest, ListsTargetsInsideTheConeOnly) {
    // At x 2 the 30 degree half angle reaches y = 2 * tan 30 = 1.155. The second case sits at 0.97
    // of that, about 29.2 degrees, and the third at 1.6, about 38.7 degrees. The body is 0.4 wide,
    // so at 4.6 its near edge is at 4.4, wholly past the radius of 4.
    struct Case {
        const char* name;
        engine::Vector2 at;
        bool seen;
    } cases[] = {{"straight ahead", {3, 0}, true},
                 {"just inside the half angle",
                  {2, 2 * std::tan(30 * engine::Mathf::Deg2Rad) * 0.97f},
                  true},
                 {"outside the half angle", {2, 1.6f}, false},
                 {"behind", {-2, 0}, false},
                 {"beyond the radius", {4.6f, 0}, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::Transform* hero = Hero(c.name, c.at);
        Frame();
        view->FindVisibleTargets();
        EXPECT_EQ(Sees(hero), c.seen);
        engine::Destroy(hero->gameObject);
        Frame();
    }
}

TEST_F(FieldOfViewTest, TheConeTurnsWithTheGunPoint) {
    engine::Transform* above = Hero("Above", {0, 3});
    Frame();
    view->FindVisibleTargets();
    EXPECT_FALSE(Sees(above));
    // A quarter turn about z takes the axis from +x to +y, so the hero at (0, 3) goes from 90
    // degrees off it to straight ahead.
    view->transform->SetEulerAngles({0, 0, 90});
    view->FindVisibleTargets();
    EXPECT_TRUE(Sees(above));
    // With false the angle counts from the turned cone, giving (0, 1); with true it ignores the
    // rotation, giving (1, 0).
    engine::Vector3 d = view->DirFromAngle(0, false);
    EXPECT_NEAR(d.x, 0, 1e-5f);
    EXPECT_NEAR(d.y, 1, 1e-5f);
    d = view->DirFromAngle(0, true);
    EXPECT_NEAR(d.x, 1, 1e-5f);
}

TEST_F(FieldOfViewTest, WatchesEveryFifthOfASecondWhileItsCameraIsActive) {
    engine::Transform* hero = Hero("Hero", {3, 0});
    view->SetUp(camera, false);
    EXPECT_EQ(view->GunControl(), camera);
    EXPECT_TRUE(view->visibleTargets.empty());
    Seconds(0.25);
    EXPECT_TRUE(Sees(hero));
    // Once the camera is inactive the loop ends and the list is left as it was.
    camera->isActive = false;
    // Behind the cone now, so a search would drop him; his staying listed shows that none ran.
    hero->SetPosition({-3, 0, 0});
    Seconds(0.5);
    EXPECT_TRUE(Sees(hero));
    camera->isActive = true;
    Seconds(0.5);
    EXPECT_TRUE(Sees(hero));
    // Setting isActive again does not revive the ended loop; it has to be started anew.
    view->StartFindTargets();
    Seconds(0.25);
    EXPECT_FALSE(Sees(hero));
}

TEST_F(FieldOfViewTest, WithoutACameraItNeverWatches) {
    engine::Transform* hero = Hero("Hero", {3, 0});
    view->StartFindTargets();
    Seconds(0.5);
    EXPECT_FALSE(Sees(hero));
}

} // namespace

/*
 * Plays the sample scene frame by frame and checks its physics and triggers together: falling
 * boxes, a counting zone, a lamp that switches and a rider on a moving platform. SetUp registers
 * the components before it loads the scene. The test records extremes and changes during the run
 * and judges them after the last frame.
 */
#include "app/RegisterComponents.h"
#include "app/sample/Blinker.h"
#include "app/sample/DemoComponents.h"
#include "app/sample/TriggerCounter.h"
#include "engine/physics/Rigidbody2D.h"
#include "support/SceneHarness.h"

#include <cmath>

using namespace engine;

namespace {

class SampleSceneTest : public testing_support::SceneHarness {
protected:
    void SetUp() override {
        app::RegisterComponents();
        app::RegisterDemoComponents();
        ASSERT_TRUE(LoadSceneFile("scenes/Sample.json"));
    }
};

TEST_F(SampleSceneTest, BoxesSettleTheZoneCountsInPairsAndTheRiderIsCarried) {
    auto* zone = FindComponent<app::TriggerCounter>("Counter Zone");
    GameObject* lamp = Find("Lamp");
    GameObject* platform = Find("Carrier/Platform");
    GameObject* rider = Find("Rider");
    ASSERT_TRUE(zone && lamp && platform && rider);

    int lampChanges = 0;
    // Taken before the first frame, so only real switches count and not the starting state.
    bool lampWas = lamp->ActiveSelf();
    float riderGap = 0, platformReach = 0;
    for (int frame = 0; frame < 600; ++frame) {
        Frame();
        if (lamp->ActiveSelf() != lampWas) {
            ++lampChanges;
            lampWas = lamp->ActiveSelf();
        }
        float platformX = platform->transform->Position().x;
        // Keeps the widest gap of the whole run, so a rider that slips off and returns still
        // fails.
        riderGap = std::max(riderGap, std::fabs(rider->transform->Position().x - platformX));
        platformReach = std::max(platformReach, std::fabs(platformX));
    }
    EXPECT_GE(zone->entries, 6) << "the falling stack passes through the zone";
    // A body that entered has either left or is still inside: 8 entries and 6 exits must leave 2
    // inside.
    EXPECT_EQ(zone->entries - zone->exits, zone->inside);
    EXPECT_GE(lampChanges, 8);
    EXPECT_LE(lampChanges, 10);
    EXPECT_GT(platformReach, 1.4f) << "the platform follows its swinging parent";
    EXPECT_LT(riderGap, 0.7f) << "the rider stays on the moving platform (half width 0.8)";

    // Everything at rest on the ground at the end.
    for (int i = 1; i <= 8; ++i) {
        GameObject* box = Find("Boxes/Box " + std::to_string(i));
        ASSERT_NE(box, nullptr);
        // A box that fell through the ground would be far below this height; the speed limit
        // leaves room for slight solver jitter.
        EXPECT_GT(box->transform->Position().y, -4.1f) << box->name;
        EXPECT_LT(box->GetComponent<Rigidbody2D>()->Velocity().Length(), 0.2f) << box->name;
    }
}

} // namespace

/*
 * Checks the chain of lightning bolts at three levels: a whole chain refreshed frame by frame, the
 * vertex count of a single bolt, and a bolt built by hand before and after activation. The chain
 * test compares the drawn lines with the chain's own Targets, read after each frame, so it holds
 * wherever the targets land within reach. It also takes its expected vertex count from the bolt,
 * and the second test is what ties that count to fixed numbers.
 */
#include "game/hazards/ChainLightning.h"

#include "../mechanisms/MechanismFixture.h"
#include "engine/render/LineRenderer.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using game::ChainLightning;
using game::LightningBolt;

class ChainLightningTest : public mechanisms_test::MechanismFixture {
protected:
    // The fields text is pasted into the JSON as it stands, so it must be comma-separated members;
    // left empty, the prefab's values apply. A gtest ASSERT cannot be used in a function that
    // returns a value, hence the EXPECT here and the pointer check in the callers.
    ChainLightning* Load(const std::string& fields = "") {
        EXPECT_TRUE(LoadLevel(R"({"prefab": "prefabs/hazards/ChainLightning", "name": "Chain",
            "fields": {"ChainLightning": {)" +
                              fields + "}}}"));
        return FindComponent<ChainLightning>("Level/map/Chain");
    }
};

TEST_F(ChainLightningTest, EachBoltRunsFromTheLastOnesEndToItsOwnTarget) {
    ChainLightning* chain = Load(R"("chainLength": 4, "lightnings": 3)");
    ASSERT_TRUE(chain);
    Frame();
    ASSERT_EQ(chain->LightningBolts.size(), 4u);
    for (int refresh = 0; refresh < 3; ++refresh) {
        Frame();
        ASSERT_EQ(chain->Targets.size(), 4u);
        // The chain sits at the origin, so the first bolt starts there; each later bolt starts at
        // the previous target.
        engine::Vector2 from{0, 0};
        for (size_t i = 0; i < 4; ++i) {
            const LightningBolt& bolt = chain->LightningBolts[i];
            EXPECT_TRUE(bolt.IsActive());
            EXPECT_EQ(bolt.Index(), int(i));
            ASSERT_EQ(bolt.lineRenderer.size(), 3u);
            engine::Vector2 to = chain->Targets[i];
            EXPECT_LE(std::abs(to.x), ChainLightning::kReach);
            EXPECT_LE(std::abs(to.y), ChainLightning::kReach);
            for (const auto& ref : bolt.lineRenderer) {
                const engine::LineRenderer* line = ref.Get();
                ASSERT_TRUE(line && line->Enabled());
                int n = line->PositionCount();
                EXPECT_EQ(n, bolt.VertexCount((to - from).Length()));
                EXPECT_EQ(line->GetPosition(0).XY(), from);
                EXPECT_EQ(line->GetPosition(n - 1).XY(), to);
                // Inner vertices stray from the k / n point by the jitter at most.
                for (int k = 1; k < n - 1; ++k) {
                    // The divisor is n, not n - 1: with 4 vertices the inner ones lie near 1/4 and
                    // 2/4 of the way, and the last stretch covers the remaining half.
                    engine::Vector2 on = from + (to - from) * (float(k) / float(n));
                    engine::Vector2 at = line->GetPosition(k).XY();
                    EXPECT_LE(std::abs(at.x - on.x), LightningBolt::kJitter + 1e-5f);
                    EXPECT_LE(std::abs(at.y - on.y), LightningBolt::kJitter + 1e-5f);
                }
            }
            const engine::LineRenderer* glow = bolt.lightRenderer.Get();
            ASSERT_TRUE(glow);
            EXPECT_EQ(glow->GetPosition(0).XY(), from);
            EXPECT_EQ(glow->GetPosition(1).XY(), to);
            EXPECT_FLOAT_EQ(glow->startColor.b, 1);
            EXPECT_GE(glow->startColor.a, 0.2f);
            EXPECT_LE(glow->startColor.a, 1);
            from = to;
        }
    }
}

TEST_F(ChainLightningTest, TheVertexCountFollowsTheSegmentLengthAndSurvivesBadOnes) {
    // The good rows fit whole segments plus two, with a minimum of four: 2.6 / 0.5 holds 5 whole
    // segments, giving 7, while 0.1 / 0.2 holds none and still gives 4. Zero, negative and NaN
    // segment lengths must give the minimum too.
    struct Case {
        float segment, distance;
        int vertices;
    } cases[] = {{0.2f, 0.1f, 4}, {0.2f, 0.2f, 4}, {0.2f, 1.0f, 7}, {0.5f, 2.6f, 7},
                 {0, 3, 4},       {-1, 3, 4},      {NAN, 3, 4}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.segment);
        LightningBolt bolt(c.segment, 0);
        EXPECT_EQ(bolt.VertexCount(c.distance), c.vertices);
    }
    // A chain made with no segment length still draws.
    ChainLightning* chain = Load(R"("segmentLength": 0)");
    ASSERT_TRUE(chain);
    Frames(2);
    EXPECT_EQ(chain->LightningBolts.front().lineRenderer.front()->PositionCount(), 4);
}

TEST_F(ChainLightningTest, BoltsStayDarkUntilActivated) {
    LoadLevel(R"({"name": "Holder"})");
    engine::GameObject* holder = Find("Level/map/Holder");
    engine::GameObject* line = engine::GameObject::Create("Line");
    line->AddComponent<engine::LineRenderer>();
    LightningBolt bolt(0.2f, 2);
    // Built without a chain, so no refresh can switch the lines on before the test does.
    bolt.Init(2, line, line, holder->transform);
    ASSERT_EQ(bolt.lineRenderer.size(), 2u);
    EXPECT_FALSE(bolt.IsActive());
    EXPECT_FALSE(bolt.lineRenderer[0]->Enabled());
    EXPECT_FALSE(bolt.lightRenderer->Enabled());
    bolt.Activate();
    EXPECT_TRUE(bolt.IsActive());
    EXPECT_TRUE(bolt.lineRenderer[1]->Enabled());
    EXPECT_TRUE(bolt.lightRenderer->Enabled());
}

} // namespace

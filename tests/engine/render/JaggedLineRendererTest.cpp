/*
 * Checks the points, the log and the drawn pixels of a renderer that throws a zigzag between two
 * ends. Both tests set the fields and call SetEnds first, then Strike, which builds the points
 * that Positions returns, then Frame to draw them. The first strikes one ordinary bolt twice, the
 * second runs a table of lengths and segment counts at the limits.
 */
#include "RenderFixture.h"

#include "engine/core/Log.h"
#include "engine/render/JaggedLineRenderer.h"

#include <gmock/gmock.h>

#include <cmath>

using namespace engine;

namespace {

class JaggedLine : public render_testing::RenderFixture {};

// Distance of `p` from the line through a and b.
float OffLine(Vector3 p, Vector3 a, Vector3 b) {
    // Cross product of p - a with the line's direction, divided by that direction's length; z is
    // ignored. The ends must differ, or this is 0 / 0.
    Vector3 d = b - a;
    float length = std::sqrt(d.x * d.x + d.y * d.y);
    return std::fabs((p.x - a.x) * d.y - (p.y - a.y) * d.x) / length;
}

TEST_F(JaggedLine, EachStrikeIsANewBoltPinnedToItsEnds) {
    auto* bolt = GameObject::Create("Bolt")->AddComponent<JaggedLineRenderer>();
    bolt->segments = 10;
    bolt->jitter = 0.4f;
    bolt->startWidth = bolt->endWidth = 0.1f;
    bolt->startColor = bolt->endColor = {1, 1, 0, 1};
    Vector3 a{-2, -1, 0}, b{2, 1, 0};
    bolt->SetEnds(a, b);
    bolt->Strike();
    ASSERT_EQ(bolt->PositionCount(), 11);
    // A copy, so that the second Strike can be compared with it.
    std::vector<Vector3> first = bolt->Positions();
    EXPECT_EQ(first.front(), a);
    EXPECT_EQ(first.back(), b);
    float widest = 0;
    for (const Vector3& p : first) {
        EXPECT_LE(OffLine(p, a, b), 0.4f + 1e-4f);
        widest = std::max(widest, OffLine(p, a, b));
    }
    EXPECT_GT(widest, 0.01f) << "a bolt is jagged, not straight";

    bolt->Strike();
    EXPECT_NE(bolt->Positions(), first);
    EXPECT_EQ(bolt->Positions().front(), a);
    EXPECT_EQ(bolt->Positions().back(), b);

    Frame();
    // Drawn along its way (the middle may be thrown aside; the ends are not).
    render_testing::Rgb nearStart = Pixel(int(270 + 96 * -1.95f), int(480 - 96 * -0.975f));
    // The pixel is (82, 573): on the straight line, 0.05 in x from the pinned start, where the
    // zigzag has hardly left it.
    EXPECT_GT(nearStart.r, 200) << nearStart;
}

TEST_F(JaggedLine, DegenerateBoltsDrawSafely) {
    struct Case {
        int segments;
        Vector3 from, to;
        // Segments plus one: 0 and -5 count as one segment, so 2 points; 100000 is cut to 256, so
        // 257.
        int points;
        bool logs;
    } cases[] = {
        {8, {1, 1, 0}, {1, 1, 0}, 9, false}, // no length: every point on the spot, no NaN
        {0, {0, 0, 0}, {1, 0, 0}, 2, true},  // no segments: one straight piece, logged
        {-5, {0, 0, 0}, {1, 0, 0}, 2, true},
        {100000, {0, 0, 0}, {1, 0, 0}, 257, true},
    };
    for (const Case& c : cases) {
        auto* bolt = GameObject::Create("Bolt")->AddComponent<JaggedLineRenderer>();
        bolt->segments = c.segments;
        bolt->SetEnds(c.from, c.to);
        Log::BeginCapture();
        bolt->Strike();
        // Struck again with the same count, to show that the message is not repeated.
        bolt->Strike();
        std::string log = Log::EndCapture();
        EXPECT_EQ(bolt->PositionCount(), c.points) << c.segments;
        for (const Vector3& p : bolt->Positions())
            EXPECT_TRUE(std::isfinite(p.x) && std::isfinite(p.y)) << c.segments;
        if (c.logs) {
            EXPECT_THAT(log, testing::HasSubstr("segments")) << c.segments;
            EXPECT_EQ(log.find("segments"), log.rfind("segments")) << "logged once";
        } else {
            EXPECT_EQ(log, "");
        }
        Frame();
    }
}

} // namespace

/*
 * Checks the math helpers for scalars, vectors and angles against results worked out by hand. Many
 * tests walk a table of cases and print the inputs on failure. The cases lean towards the edges:
 * reversed bounds, zero lengths, half turns, overshooting steps and nearly parallel directions.
 * EXPECT_FLOAT_EQ or EXPECT_NEAR is used where rounding is accepted.
 */
#include "engine/core/Mathf.h"

#include <gtest/gtest.h>

namespace Mathf = engine::Mathf;
using engine::Vector2;
using engine::Vector3;

TEST(MathfTest, ClampRangeTakesTheLowerBoundFirst) {
    struct Case {
        float value, min, max, expected;
    };
    // The lower bound is tested first, which decides reversed bounds. With 10 and 0, the value 5
    // is below 10 and gives 10, while 12 is not below 10 but is above 0 and gives 0. Testing the
    // upper bound first would turn 5 into 0.
    const Case cases[] = {
        {5, 0, 10, 5},
        {-1, 0, 10, 0},
        {11, 0, 10, 10},
        {0, 0, 10, 0},
        {10, 0, 10, 10},
        {3, 3, 3, 3},
        // Reversed bounds (a level narrower than the view): min below it, max from min up.
        {5, 10, 0, 10},
        {-5, 10, 0, 10},
        {12, 10, 0, 0},
        {10, 10, 0, 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Mathf::ClampRange(c.value, c.min, c.max), c.expected)
            << c.value << " in [" << c.min << ", " << c.max << "]";
        // Both functions have to agree on the whole table, reversed bounds included.
        EXPECT_EQ(Mathf::Clamp(c.value, c.min, c.max), c.expected);
    }
    EXPECT_EQ(Mathf::Clamp(7, 10, 0), 10);
    EXPECT_EQ(Mathf::Clamp(12, 10, 0), 0);
    EXPECT_EQ(Mathf::Clamp01(1.5f), 1.0f);
    EXPECT_EQ(Mathf::Clamp01(-0.5f), 0.0f);
}

TEST(MathfTest, LerpClampsAndInverseLerpUndoesIt) {
    EXPECT_FLOAT_EQ(Mathf::Lerp(2, 4, 0.25f), 2.5f);
    EXPECT_FLOAT_EQ(Mathf::Lerp(2, 4, 1.5f), 4.0f);
    EXPECT_FLOAT_EQ(Mathf::Lerp(2, 4, -1.0f), 2.0f);
    // Without the clamp, 1.5 goes past the end: 2 + (4 - 2) * 1.5 = 5, where Lerp stops at 4.
    EXPECT_FLOAT_EQ(Mathf::LerpUnclamped(2, 4, 1.5f), 5.0f);
    EXPECT_EQ(Mathf::Lerp(Vector3(0, 0, 0), Vector3(10, 20, 0), 2.0f), Vector3(10, 20, 0));
    EXPECT_EQ(Mathf::Lerp(Vector2(0, 0), Vector2(10, 20), 0.5f), Vector2(5, 10));

    EXPECT_FLOAT_EQ(Mathf::InverseLerp(2, 4, 2.5f), 0.25f);
    // Descending ends work as well: (2.5 - 4) / (2 - 4) = 0.75.
    EXPECT_FLOAT_EQ(Mathf::InverseLerp(4, 2, 2.5f), 0.75f);
    EXPECT_FLOAT_EQ(Mathf::InverseLerp(2, 4, 9), 1.0f);
    EXPECT_EQ(Mathf::InverseLerp(3, 3, 3), 0.0f); // no division by zero
}

TEST(MathfTest, MoveTowardsStopsAtTheTarget) {
    struct Case {
        float current, target, maxDelta, expected;
    };
    // These cover a partial step either way, a step longer than the distance, no distance at all,
    // and a step that lands exactly on the target.
    const Case cases[] = {
        {0, 10, 3, 3}, {10, 0, 3, 7}, {0, 1, 5, 1}, {0, -1, 5, -1}, {4, 4, 1, 4}, {2, 3, 1, 3},
    };
    for (const Case& c : cases)
        EXPECT_FLOAT_EQ(Mathf::MoveTowards(c.current, c.target, c.maxDelta), c.expected)
            << c.current << " -> " << c.target << " by " << c.maxDelta;

    // The limit applies to the length and not to each axis: the distance is 5, so a step of 2
    // covers 2/5 of (3, 4), which is (1.2, 1.6).
    Vector2 step = Mathf::MoveTowards(Vector2(0, 0), Vector2(3, 4), 2);
    EXPECT_FLOAT_EQ(step.x, 1.2f);
    EXPECT_FLOAT_EQ(step.y, 1.6f);
    EXPECT_EQ(Mathf::MoveTowards(Vector2(0, 0), Vector2(3, 4), 10), Vector2(3, 4));
    // Current and target coincide, so there is no direction to normalise and the point comes back
    // unchanged.
    EXPECT_EQ(Mathf::MoveTowards(Vector3(1, 1, 1), Vector3(1, 1, 1), 0.5f), Vector3(1, 1, 1));
    Vector3 step3 = Mathf::MoveTowards(Vector3(0, 0, 0), Vector3(0, 0, -8), 3);
    EXPECT_FLOAT_EQ(step3.z, -3.0f);
    EXPECT_EQ(Mathf::MoveTowards(Vector3(0, 0, 0), Vector3(0, 0, -8), 9), Vector3(0, 0, -8));
}

TEST(MathfTest, AnglesWrapTheShortWay) {
    struct Case {
        float current, target, expected;
    };
    // Results lie above -180 and up to 180, so a half turn reads as +180 whichever way it is
    // given. From 10 to 350 is 340, which wraps to -20; from 720 to 30 is -690, which wraps to 30.
    const Case cases[] = {
        {10, 350, -20}, {350, 10, 20}, {0, 180, 180}, {0, -180, 180},
        {0, 190, -170}, {0, 540, 180}, {720, 30, 30}, {-90, 90, 180},
    };
    for (const Case& c : cases)
        EXPECT_NEAR(Mathf::DeltaAngle(c.current, c.target), c.expected, 1e-4f)
            << c.current << " -> " << c.target;

    // Negative input wraps upwards, -1 + 3 = 2, and a whole multiple of the length reads as 0
    // rather than as the length.
    EXPECT_FLOAT_EQ(Mathf::Repeat(-1, 3), 2);
    EXPECT_FLOAT_EQ(Mathf::Repeat(7.5f, 2.5f), 0);
    EXPECT_FLOAT_EQ(Mathf::Repeat(370, 360), 10);
    // A length of zero gives 0 instead of the NaN that a division would produce.
    EXPECT_EQ(Mathf::Repeat(5, 0), 0);
    EXPECT_FLOAT_EQ(Mathf::PingPong(1.5f, 2), 1.5f);
    // The pattern repeats every 4, twice the length, and runs back down in the second half: 3
    // gives 4 - 3 = 1, 5 wraps to 1, and -1 wraps to 3 and so gives 1.
    EXPECT_FLOAT_EQ(Mathf::PingPong(3, 2), 1);
    EXPECT_FLOAT_EQ(Mathf::PingPong(5, 2), 1);
    EXPECT_FLOAT_EQ(Mathf::PingPong(-1, 2), 1);
}

TEST(MathfTest, AngleBetweenDirections) {
    EXPECT_FLOAT_EQ(Mathf::Angle(Vector3(1, 0, 0), Vector3(0, 5, 0)), 90);
    EXPECT_FLOAT_EQ(Mathf::Angle(Vector3(1, 0, 0), Vector3(-2, 0, 0)), 180);
    EXPECT_FLOAT_EQ(Mathf::Angle(Vector3(1, 1, 0), Vector3(2, 2, 0)), 0);
    EXPECT_FLOAT_EQ(Mathf::Angle(Vector3(1, 0, 0), Vector3(1, 1, 0)), 45);
    // A zero vector has no direction; the angle is defined as 0.
    EXPECT_EQ(Mathf::Angle(Vector3(0, 0, 0), Vector3(1, 0, 0)), 0);
    // Nearly parallel directions keep their small angle (an acos of the dot product reads 0).
    EXPECT_NEAR(Mathf::Angle(Vector3(1, 0, 0), Vector3(1, 1e-4f, 0)), 1e-4f * Mathf::Rad2Deg,
                1e-7f);
}

TEST(MathfTest, ReflectMirrorsAboutTheNormal) {
    // The part along the normal is flipped and the rest kept: the dot product is -1, so (1, -1) +
    // 2 * (0, 1) = (1, 1).
    EXPECT_EQ(Mathf::Reflect(Vector2(1, -1), Vector2(0, 1)), Vector2(1, 1));
    EXPECT_EQ(Mathf::Reflect(Vector2(-3, 2), Vector2(1, 0)), Vector2(3, 2));
    EXPECT_EQ(Mathf::Reflect(Vector2(0, -1), Vector2(0, 1)), Vector2(0, 1)); // straight back
    EXPECT_EQ(Mathf::Reflect(Vector2(1, 0), Vector2(0, 1)), Vector2(1, 0));  // grazing
    EXPECT_EQ(Mathf::Reflect(Vector3(1, 2, -3), Vector3(0, 0, 1)), Vector3(1, 2, 3));
    // The normal is brought to unit length first, as the reflection formula needs; rounding in
    // that step is why the result is compared with a tolerance.
    Vector2 diagonal = Mathf::Reflect(Vector2(1, 0), Vector2(-1, 1).Normalized());
    EXPECT_NEAR(diagonal.x, 0, 1e-6f);
    EXPECT_NEAR(diagonal.y, 1, 1e-6f);
}

TEST(MathfTest, BezierMeetsItsEndsExactly) {
    // Most of these decimals have no exact binary form, so an end rebuilt through extra arithmetic
    // could come out slightly off.
    Vector2 p0(0.1f, 0.7f), p1(3.3f, -2.9f), p2(-1.7f, 5.3f);
    EXPECT_EQ(Mathf::Bezier(p0, p1, p2, 0), p0);
    EXPECT_EQ(Mathf::Bezier(p0, p1, p2, 1), p2);
    Vector2 mid = Mathf::Bezier(p0, p1, p2, 0.5f);
    // At the middle the three weights are 0.25, 0.5 and 0.25.
    Vector2 expected = p0 * 0.25f + p1 * 0.5f + p2 * 0.25f;
    EXPECT_FLOAT_EQ(mid.x, expected.x);
    EXPECT_FLOAT_EQ(mid.y, expected.y);
    Vector3 q0(1, 2, 3), q1(4, 5, 6), q2(-7, 8, 0.3f);
    EXPECT_EQ(Mathf::Bezier(q0, q1, q2, 0), q0);
    EXPECT_EQ(Mathf::Bezier(q0, q1, q2, 1), q2);
}

TEST(MathfTest, ApproximatelyScalesWithTheValues) {
    EXPECT_TRUE(Mathf::Approximately(1.0f, 1.0f + 1e-7f));
    // The allowed gap grows with the values: 0.5 passes at a million, where it is 5e-7 of the
    // value, while 0.001 fails at 1.
    EXPECT_TRUE(Mathf::Approximately(1e6f, 1e6f + 0.5f));
    EXPECT_TRUE(Mathf::Approximately(0.1f + 0.2f, 0.3f));
    EXPECT_FALSE(Mathf::Approximately(1.0f, 1.001f));
    // Next to zero a small absolute gap applies, and 1e-5 is already beyond it.
    EXPECT_FALSE(Mathf::Approximately(0.0f, 1e-5f));
    // Zero counts as positive, so Sign does not return 0 here.
    EXPECT_EQ(Mathf::Sign(0.0f), 1.0f);
    EXPECT_EQ(Mathf::Sign(-0.1f), -1.0f);
    EXPECT_FLOAT_EQ(180 * Mathf::Deg2Rad, Mathf::Pi);
    EXPECT_FLOAT_EQ(Mathf::Pi * Mathf::Rad2Deg, 180);
}

/*
 * Checks that the random generator is repeatable and that its draws cover their ranges evenly. The
 * first tests compare sequences: against reference output, between instances with the same seed,
 * and between an instance and the static functions, which draw from one shared default generator
 * set by Seed. The rest draw thousands of values and check bounds, spread and frequencies. Their
 * seeds are fixed, so these statistical checks give the same result on every run.
 */
#include "engine/core/Random.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <climits>
#include <cstdint>
#include <map>
#include <numeric>
#include <set>
#include <vector>

using engine::Random;

namespace {

// Takes the generator by reference, so the caller's generator moves on by count draws.
std::vector<std::uint32_t> Draw(Random& random, int count) {
    std::vector<std::uint32_t> out;
    for (int i = 0; i < count; ++i)
        out.push_back(random.NextUInt());
    return out;
}

} // namespace

// The generator must give the same numbers on every platform, so pin it to the published
// reference output of PCG32 for seed 42, stream 54.
TEST(RandomTest, RawSequenceMatchesReferenceGenerator) {
    Random random(42);
    std::vector<std::uint32_t> expected = {0xa15c02b7, 0x7b47f409, 0xba1d3330,
                                           0x83d2f293, 0xbfa4784b, 0xcbed606e};
    EXPECT_EQ(Draw(random, 6), expected);
}

TEST(RandomTest, SameSeedReplaysAndOtherSeedsDiffer) {
    Random a(1234), b(1234), c(1235);
    std::vector<int> fromA, fromB, fromC;
    // The draws are interleaved, which also shows that one instance does not disturb another.
    for (int i = 0; i < 50; ++i) {
        fromA.push_back(a.NextInt(0, 1000));
        fromB.push_back(b.NextInt(0, 1000));
        fromC.push_back(c.NextInt(0, 1000));
    }
    EXPECT_EQ(fromA, fromB);
    EXPECT_NE(fromA, fromC);

    // After 50 draws, reseeding has to restore the whole state, not just restart from wherever the
    // generator stands.
    a.Reseed(1234);
    std::vector<int> again;
    for (int i = 0; i < 50; ++i)
        again.push_back(a.NextInt(0, 1000));
    EXPECT_EQ(again, fromA);
}

TEST(RandomTest, StaticFunctionsDrawFromTheReseededDefault) {
    Random::Seed(99);
    std::vector<int> viaStatic;
    for (int i = 0; i < 20; ++i)
        viaStatic.push_back(Random::Range(1, 5));
    // Drawn after the 20 integers; the reference below must draw in the same order, or the two
    // sequences would no longer line up.
    float value = Random::Value();

    Random reference(99);
    std::vector<int> viaInstance;
    for (int i = 0; i < 20; ++i)
        viaInstance.push_back(reference.NextInt(1, 5));
    EXPECT_EQ(viaStatic, viaInstance);
    EXPECT_EQ(value, reference.NextValue());
}

TEST(RandomTest, IntRangeReachesBothEndsAndNeverLeavesThem) {
    struct Case {
        int min, max, lo, hi; // lo and hi: the range actually expected
    };
    // The last two cases sit at the ends of int, where computing max + 1 or stepping past min
    // would overflow.
    const Case cases[] = {
        {0, 1, 0, 1},
        {-3, 3, -3, 3},
        {5, 5, 5, 5},
        {7, 2, 2, 7}, // swapped bounds
        {INT_MIN, INT_MIN + 2, INT_MIN, INT_MIN + 2},
        {INT_MAX, INT_MAX - 2, INT_MAX - 2, INT_MAX},
    };
    Random random(7);
    for (const Case& c : cases) {
        std::set<int> seen;
        // No case has more than 7 values, so in 2000 draws missing one by chance is practically
        // impossible.
        for (int i = 0; i < 2000; ++i) {
            int v = random.NextInt(c.min, c.max);
            // ASSERT stops at the first bad draw instead of reporting thousands.
            ASSERT_GE(v, c.lo) << c.min << ".." << c.max;
            ASSERT_LE(v, c.hi) << c.min << ".." << c.max;
            seen.insert(v);
        }
        // Together with the bounds above, the right number of distinct values means that every
        // value in the range was drawn.
        EXPECT_EQ(seen.size(), static_cast<std::size_t>(c.hi - c.lo + 1)) << c.min << ".." << c.max;
    }
    // The whole int range is one valid span too, with no overflow on the way.
    bool negative = false, positive = false;
    for (int i = 0; i < 100; ++i) {
        // This range has 2^32 values, a count that wraps to 0 in 32 bits and so cannot be treated
        // like an ordinary span.
        int v = random.NextInt(INT_MIN, INT_MAX);
        negative |= v < 0;
        positive |= v > 0;
    }
    EXPECT_TRUE(negative && positive);
}

TEST(RandomTest, IntRangeIsUniform) {
    // An off-by-one in the range mapping shows up as an end value drawn half or twice as often.
    Random random(2024);
    std::array<int, 6> counts{};
    const int draws = 60000;
    for (int i = 0; i < draws; ++i)
        ++counts[random.NextInt(1, 6) - 1];
    // Each face is expected 10000 times, give or take 500. The standard deviation is about 91, so
    // an even generator stays well inside while a halved or doubled end value falls far outside.
    for (int count : counts)
        EXPECT_NEAR(count, draws / 6, draws / 6 / 20);
}

TEST(RandomTest, FloatsStayInsideTheirInclusiveRange) {
    struct Case {
        float min, max;
    };
    // Includes swapped bounds, a single-point range, a width too large for a float, and ends such
    // as 0.05 and 0.1 that are not exact in binary, where rounding could step past them.
    const Case cases[] = {{0.0f, 1.0f}, {-2.5f, 2.5f},       {4.0f, 2.0f},
                          {3.0f, 3.0f}, {-3.4e38f, 3.4e38f}, {0.05f, 0.1f}};
    Random random(11);
    for (const Case& c : cases) {
        float lo = std::min(c.min, c.max), hi = std::max(c.min, c.max);
        // Each starts at the opposite end, so the first draw already replaces both.
        float seenLo = hi, seenHi = lo;
        for (int i = 0; i < 5000; ++i) {
            float v = random.NextFloat(c.min, c.max);
            ASSERT_GE(v, lo) << c.min << ".." << c.max;
            ASSERT_LE(v, hi) << c.min << ".." << c.max;
            seenLo = std::min(seenLo, v);
            seenHi = std::max(seenHi, v);
        }
        // The draws spread over the range instead of sticking to one end.
        EXPECT_LE(seenLo, lo + (hi - lo) * 0.01f);
        // For 0 to 1 this means one draw of at least 0.99, and the line above asks for one of at
        // most 0.01.
        EXPECT_GE(seenHi, hi - (hi - lo) * 0.01f);
    }
    for (int i = 0; i < 5000; ++i) {
        float v = random.NextValue();
        ASSERT_GE(v, 0.0f);
        ASSERT_LE(v, 1.0f);
    }
}

TEST(RandomTest, DiscAndSpherePointsAreInsideAndSpreadOut) {
    Random random(5);
    // Seeds the shared generator too, because the sphere points below come from the static
    // function while the circle points come from the instance.
    Random::Seed(5);
    float farthest2 = 0, farthest3 = 0;
    std::set<int> quadrants, octants;
    for (int i = 0; i < 4000; ++i) {
        engine::Vector2 p = random.NextInsideUnitCircle();
        ASSERT_LE(p.SqrLength(), 1.0f);
        farthest2 = std::max(farthest2, p.Length());
        // The signs form a number from 0 to 3, one per quadrant; adding 4 for z below gives 0 to 7
        // for the octants.
        quadrants.insert((p.x < 0) + 2 * (p.y < 0));

        engine::Vector3 q = Random::InsideUnitSphere();
        ASSERT_LE(q.SqrLength(), 1.0f);
        farthest3 = std::max(farthest3, q.Length());
        octants.insert((q.x < 0) + 2 * (q.y < 0) + 4 * (q.z < 0));
    }
    // With points spread evenly, about 2% of the disc and 3% of the ball lie beyond radius 0.99,
    // so 4000 draws give around 80 and 119 such points.
    EXPECT_GT(farthest2, 0.99f);
    EXPECT_GT(farthest3, 0.99f);
    EXPECT_EQ(quadrants.size(), 4u);
    EXPECT_EQ(octants.size(), 8u);
}

TEST(RandomTest, ShuffleIsADeterministicPermutation) {
    std::vector<int> original(20);
    std::iota(original.begin(), original.end(), 0);

    std::vector<int> a = original, b = original;
    Random first(3), second(3);
    first.NextShuffle(a);
    // The same list passed as a span must be shuffled exactly like the vector.
    second.NextShuffle(std::span<int>(b));
    EXPECT_EQ(a, b);
    EXPECT_NE(a, original);
    // The original is sorted and has no repeats, so the sorted copy equals it only if no item was
    // lost or doubled.
    std::vector<int> sorted = a;
    std::sort(sorted.begin(), sorted.end());
    EXPECT_EQ(sorted, original);

    // Empty and one-element lists are left alone.
    std::vector<int> empty, one = {42};
    first.NextShuffle(empty);
    first.NextShuffle(one);
    EXPECT_TRUE(empty.empty());
    EXPECT_EQ(one, std::vector<int>{42});
}

TEST(RandomTest, ShuffleGivesEveryOrderEqually) {
    // The classic wrong shuffle (swapping with any index) favours some of the 6 orders of 3
    // items by a third; Fisher-Yates gives each about 1/6.
    Random random(8);
    std::map<std::vector<int>, int> counts;
    const int rounds = 60000;
    for (int i = 0; i < rounds; ++i) {
        // Every round starts again from the same order, so a bias is not blurred by earlier
        // shuffles.
        std::vector<int> items = {0, 1, 2};
        random.NextShuffle(items);
        ++counts[items];
    }
    ASSERT_EQ(counts.size(), 6u);
    // Each order is expected 10000 times, give or take 500. Swapping with any index has 27 equally
    // likely paths, 4 or 5 per order, which would give about 8889 or 11111.
    for (const auto& [order, count] : counts)
        EXPECT_NEAR(count, rounds / 6, rounds / 6 / 20);
}

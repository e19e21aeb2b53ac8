#include "engine/core/Random.h"

#include <chrono>

namespace engine {

namespace {
// PCG32 (XSH RR) with the reference generator's multiplier and its stream 54, so the raw
// sequence can be checked against the published reference output.
constexpr std::uint64_t kMultiplier = 6364136223846793005ULL;
constexpr std::uint64_t kIncrement = (54ULL << 1) | 1;

// Disc and sphere points are drawn on an integer grid of this radius and tested exactly, so the
// accept/reject decisions never depend on float rounding. A power of two keeps the conversion
// to float exact.
constexpr int kGridRadius = 1 << 23;
constexpr float kGridScale = 1.0f / static_cast<float>(kGridRadius);
constexpr std::int64_t kGridRadiusSq = static_cast<std::int64_t>(kGridRadius) * kGridRadius;

std::uint64_t ClockSeed() {
    auto wall =
        static_cast<std::uint64_t>(std::chrono::system_clock::now().time_since_epoch().count());
    auto mono =
        static_cast<std::uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count());
    return wall ^ (mono * 0x9E3779B97F4A7C15ULL);
}
} // namespace

void Random::Reseed(std::uint64_t seed) {
    state = 0;
    NextUInt();
    state += seed;
    NextUInt();
}

std::uint32_t Random::NextUInt() {
    std::uint64_t old = state;
    state = old * kMultiplier + kIncrement;
    auto xorShifted = static_cast<std::uint32_t>(((old >> 18) ^ old) >> 27);
    auto rot = static_cast<std::uint32_t>(old >> 59);
    return (xorShifted >> rot) | (xorShifted << ((32 - rot) & 31));
}

std::uint64_t Random::NextBelow(std::uint64_t bound) {
    if (bound <= 1) return 0;
    if (bound <= (1ULL << 32)) {
        if (bound == (1ULL << 32)) return NextUInt();
        // Multiply-and-reject: unbiased, and almost never draws twice.
        auto range = static_cast<std::uint32_t>(bound);
        std::uint64_t m = static_cast<std::uint64_t>(NextUInt()) * range;
        auto low = static_cast<std::uint32_t>(m);
        if (low < range) {
            std::uint32_t threshold = (0u - range) % range;
            while (low < threshold) {
                m = static_cast<std::uint64_t>(NextUInt()) * range;
                low = static_cast<std::uint32_t>(m);
            }
        }
        return m >> 32;
    }
    // Ranges wider than 32 bits (only huge spans): plain rejection on 64-bit draws.
    std::uint64_t threshold = (0ULL - bound) % bound;
    for (;;) {
        std::uint64_t r = (static_cast<std::uint64_t>(NextUInt()) << 32) | NextUInt();
        if (r >= threshold) return r % bound;
    }
}

int Random::NextInt(int min, int max) {
    if (min > max) std::swap(min, max);
    auto span = static_cast<std::uint64_t>(static_cast<std::int64_t>(max) - min) + 1;
    return static_cast<int>(min + static_cast<std::int64_t>(NextBelow(span)));
}

float Random::NextValue() {
    // 24 bits fill a float's mantissa; dividing by 2^24 - 1 reaches 1 exactly.
    constexpr float kTop = static_cast<float>((1u << 24) - 1);
    return static_cast<float>(NextUInt() >> 8) / kTop;
}

float Random::NextFloat(float min, float max) {
    if (min > max) std::swap(min, max);
    float t = NextValue();
    // In double so that spans wider than the float range do not overflow; the clamp keeps
    // rounding from stepping past either end.
    double r = static_cast<double>(min) + (static_cast<double>(max) - min) * t;
    auto f = static_cast<float>(r);
    if (f < min) return min;
    if (f > max) return max;
    return f;
}

Vector2 Random::NextInsideUnitCircle() {
    for (;;) {
        std::int64_t x = NextInt(-kGridRadius, kGridRadius);
        std::int64_t y = NextInt(-kGridRadius, kGridRadius);
        if (x * x + y * y <= kGridRadiusSq)
            return {static_cast<float>(x) * kGridScale, static_cast<float>(y) * kGridScale};
    }
}

Vector3 Random::NextInsideUnitSphere() {
    for (;;) {
        std::int64_t x = NextInt(-kGridRadius, kGridRadius);
        std::int64_t y = NextInt(-kGridRadius, kGridRadius);
        std::int64_t z = NextInt(-kGridRadius, kGridRadius);
        if (x * x + y * y + z * z <= kGridRadiusSq)
            return {static_cast<float>(x) * kGridScale, static_cast<float>(y) * kGridScale,
                    static_cast<float>(z) * kGridScale};
    }
}

Random& Random::Default() {
    static Random instance(ClockSeed());
    return instance;
}

} // namespace engine

#pragma once

#include "engine/core/Vector2.h"
#include "engine/core/Vector3.h"

#include <cstddef>
#include <cstdint>
#include <span>
#include <utility>
#include <vector>

namespace engine {

// Seeded random numbers that come out the same on every platform and compiler: a PCG32
// generator, with every distribution written here on integers (no standard-library
// distributions, no libm), so a seed replays the same game everywhere.
//
// An instance owns its state (for systems that want a stream of their own); the static
// functions draw from one process-wide default instance, the one `Seed` resets and headless runs
// seed from the command line. The default instance starts from a seed taken from the clock, so a
// windowed run differs from launch to launch. Neither allocates; the default instance is meant
// for the main thread.
class Random {
public:
    explicit Random(std::uint64_t seed) { Reseed(seed); }

    // Restarts the sequence: the same seed always gives the same draws.
    void Reseed(std::uint64_t seed);

    // 32 uniform random bits.
    std::uint32_t NextUInt();
    // Uniform integer in [min, max], both ends INCLUSIVE. Swapped bounds are swapped back;
    // min == max returns min. Unbiased over the whole int range.
    int NextInt(int min, int max);
    // Uniform in [min, max], both ends INCLUSIVE (swapped bounds are swapped back).
    float NextFloat(float min, float max);
    // Uniform in [0, 1], both ends INCLUSIVE.
    float NextValue();
    // Uniform point inside or on the unit circle / the unit sphere.
    Vector2 NextInsideUnitCircle();
    Vector3 NextInsideUnitSphere();
    // Uniform shuffle in place (Fisher-Yates): every order is equally likely.
    template <typename T> void NextShuffle(std::span<T> items) {
        for (std::size_t i = items.size(); i > 1; --i) {
            std::size_t j = static_cast<std::size_t>(NextBelow(i));
            using std::swap;
            swap(items[i - 1], items[j]);
        }
    }
    template <typename T> void NextShuffle(std::vector<T>& items) {
        NextShuffle(std::span<T>(items));
    }

    // The process-wide default instance and its static shortcuts, with the same ranges as the
    // instance operations above.
    static Random& Default();
    static void Seed(std::uint64_t seed) { Default().Reseed(seed); }
    static int Range(int min, int max) { return Default().NextInt(min, max); }
    static float Range(float min, float max) { return Default().NextFloat(min, max); }
    static float Value() { return Default().NextValue(); }
    static Vector2 InsideUnitCircle() { return Default().NextInsideUnitCircle(); }
    static Vector3 InsideUnitSphere() { return Default().NextInsideUnitSphere(); }
    template <typename T> static void Shuffle(std::span<T> items) { Default().NextShuffle(items); }
    template <typename T> static void Shuffle(std::vector<T>& items) {
        Default().NextShuffle(items);
    }

private:
    // Uniform in [0, bound), bound > 0.
    std::uint64_t NextBelow(std::uint64_t bound);

    std::uint64_t state = 0;
};

} // namespace engine

#pragma once

#include <Engine/Math.h>

#include <cstdint>

namespace Engine {

// A seeded source of pseudo-random numbers (xorshift128): the same seed gives the same sequence
// on every run and platform. Not for secrets.
class RandomSource {
public:
    RandomSource();  // seeded from the system's entropy
    explicit RandomSource(int seed) { InitState(seed); }

    void InitState(int seed);
    // A 64-bit seed: every one gives its own sequence, and one that fits in 32 bits gives the same
    // sequence as InitState(int) of those bits.
    void InitState(std::uint64_t seed);

    std::uint32_t NextUInt();
    // Uniform in [0, 1], both ends included.
    float value();
    // Uniform in [min, max], both ends included (the ends may come in either order).
    float Range(float min, float max);
    // Uniform whole number in [min, maxExclusive); min when the two are equal. When maxExclusive
    // is below min the result lies in (maxExclusive, min].
    int Range(int min, int maxExclusive);
    // Uniform in the disc of radius 1 around the origin.
    Vector2 insideUnitCircle();

private:
    std::uint32_t state_[4] = {};
};

// The process-wide random source, for scene code on the main thread. It is seeded from the
// system's entropy at start-up; a host that must repeat itself calls InitState with its seed.
class Random {
public:
    static RandomSource& shared();

    static void InitState(int seed) { shared().InitState(seed); }
    static void InitState(std::uint64_t seed) { shared().InitState(seed); }
    static float value() { return shared().value(); }
    static float Range(float min, float max) { return shared().Range(min, max); }
    static int Range(int min, int maxExclusive) { return shared().Range(min, maxExclusive); }
    static Vector2 insideUnitCircle() { return shared().insideUnitCircle(); }
};

}  // namespace Engine

#pragma once
#include <cstdint>
#include <random>

// Every random draw of the game goes through here, so --seed makes a run
// repeatable.
struct Random {
    static void InitState(uint64_t seed);
    static uint64_t seed();
    // [min, max) for integers, as the game expects.
    static int Range(int minInclusive, int maxExclusive);
    // [min, max] for floats.
    static float Range(float minInclusive, float maxInclusive);
    static float value(); // [0, 1]
    static std::mt19937_64& engine();
};

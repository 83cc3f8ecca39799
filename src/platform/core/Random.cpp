/*
 * Draws from one shared generator, seeded with 1 until InitState reseeds it, so the order of calls
 * decides which number each caller gets.
 */
#include "platform/core/Random.h"

namespace {
uint64_t currentSeed = 1;
std::mt19937_64& Gen() {
    static std::mt19937_64 gen(1);
    return gen;
}
} // namespace

void Random::InitState(uint64_t s) {
    currentSeed = s;
    Gen().seed(s);
}
uint64_t Random::seed() {
    return currentSeed;
}
std::mt19937_64& Random::engine() {
    return Gen();
}

int Random::Range(int lo, int hi) {
    // An empty or reversed range returns lo without consuming a draw.
    if (hi <= lo) return lo;
    return std::uniform_int_distribution<int>(lo, hi - 1)(Gen());
}

float Random::Range(float lo, float hi) {
    if (hi <= lo) return lo;
    return std::uniform_real_distribution<float>(lo, hi)(Gen());
}

float Random::value() {
    return std::uniform_real_distribution<float>(0.f, 1.f)(Gen());
}

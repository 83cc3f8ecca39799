#pragma once
#include <cstdint>

// Frame timing. Scaled delta = min(real delta, maximumDeltaTime) * timeScale.
// Time scale 0 freezes scaled waits, fixed steps and physics; real time runs on.
struct Time {
    static inline float deltaTime = 0.f;
    static inline float unscaledDeltaTime = 0.f;
    static inline double time = 0.0;
    static inline double unscaledTime = 0.0;
    static inline float timeScale = 1.f;
    static inline float fixedDeltaTime = 0.02f;
    static inline float maximumDeltaTime = 1.f / 3.f;
    static inline uint64_t frameCount = 0;
    static inline bool inFixedTimeStep = false;
    // Seconds since the active scene was loaded (scaled).
    static inline double timeSinceLevelLoad = 0.0;

    static void Reset();
    // Begins a frame whose real duration was `realDelta` seconds.
    static void Advance(float realDelta);
};

#pragma once
#include "platform/core/Component.h"
#include <vector>

// What a weather does to the world while its object is active: wet ground
// that mirrors the sky, snow cover, softened sun shadows, and after dark the
// lamps, lit windows and headlights (LampsAtNight). Several may be active at
// once (the storm's wind and lightning); the strongest of each wins, and the
// world is dry, clear and lit by day again when the last one goes.
class WorldLook : public Behaviour {
    COMPONENT(WorldLook)
public:
    float wetness = 0.f;        // 0..1
    float snowCover = 0.f;      // 0..1
    float shadowStrength = 1.f; // 0..1, of the sun's shadows
    bool night = false;
    bool headlamps = false; // drivers switch their headlamps on (a storm); night implies it

    // Whether drivers have their headlamps on: after dark or in a storm.
    static bool Headlamps() { return headlamps_; }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    static void Apply();
    static inline std::vector<WorldLook*> active_;
    static inline bool headlamps_ = false;
};

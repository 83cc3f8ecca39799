/*
 * Provides vector, quaternion and matrix aliases, a float colour, and small scalar and vector
 * helpers. The angle helpers build on one another: Repeat wraps a value into one turn, DeltaAngle
 * turns that into the shortest signed difference, and MoveTowardsAngle and LerpAngle add it to the
 * starting angle without wrapping the sum. Nothing here keeps state between calls; smoothing
 * carries its velocity in a reference that the caller must hold on to.
 */
#pragma once
#define GLM_FORCE_XYZW_ONLY
#include <algorithm>
#include <cmath>
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

// Y up, +Z forward, +X right; angles in degrees at the API, quaternions inside.
using Vector2 = glm::vec2;
using Vector3 = glm::vec3;
using Vector4 = glm::vec4;
using Quaternion = glm::quat;
using Matrix4 = glm::mat4;

struct Color {
    float r = 1, g = 1, b = 1, a = 1;
    constexpr Color() = default;
    constexpr Color(float r_, float g_, float b_, float a_ = 1) : r(r_), g(g_), b(b_), a(a_) {}
    static constexpr Color White() { return {1, 1, 1, 1}; }
    static constexpr Color Black() { return {0, 0, 0, 1}; }
    static constexpr Color Clear() { return {0, 0, 0, 0}; }
    static constexpr Color Red() { return {1, 0, 0, 1}; }
    static constexpr Color Green() { return {0, 1, 0, 1}; }
    static constexpr Color Yellow() { return {1, 0.92f, 0.016f, 1}; }
    static Color Hex(unsigned rgb, float a = 1) {
        // The masks drop everything above bit 23. 0xFF8000 gives r = 255/255 = 1, g = 128/255,
        // about 0.502, and b = 0.
        return {((rgb >> 16) & 255) / 255.f, ((rgb >> 8) & 255) / 255.f, (rgb & 255) / 255.f, a};
    }
    bool operator==(const Color&) const = default;
};

namespace Mathf {
inline constexpr float PI = 3.14159265358979f;
inline constexpr float Deg2Rad = PI / 180.f;
inline constexpr float Rad2Deg = 180.f / PI;

inline float Clamp(float v, float lo, float hi) {
    return std::min(std::max(v, lo), hi);
}
inline int Clamp(int v, int lo, int hi) {
    return std::min(std::max(v, lo), hi);
}
inline float Clamp01(float v) {
    return Clamp(v, 0.f, 1.f);
}
inline float Lerp(float a, float b, float t) {
    return a + (b - a) * Clamp01(t);
}
inline float LerpUnclamped(float a, float b, float t) {
    return a + (b - a) * t;
}
inline float InverseLerp(float a, float b, float v) {
    // Equal ends would divide by zero, so they give 0. A reversed range works: a = 10, b = 0, v =
    // 7.5 gives -2.5 / -10 = 0.25.
    return a == b ? 0.f : Clamp01((v - a) / (b - a));
}
inline float SmoothStep(float from, float to, float t) {
    t = Clamp01(t);
    // The curve is flat at both ends: t = 0.25 becomes 0.1875 - 0.03125 = 0.15625.
    t = -2.f * t * t * t + 3.f * t * t;
    return to * t + from * (1.f - t);
}
inline float MoveTowards(float current, float target, float maxDelta) {
    // Landing on the target here prevents overshoot. A negative maxDelta fails this test and moves
    // away from the target.
    if (std::fabs(target - current) <= maxDelta) return target;
    return current + (target > current ? maxDelta : -maxDelta);
}
// Wraps to [-180, 180).
inline float Repeat(float t, float length) {
    // floor rounds down, so negative input wraps upwards: t = -30 with length 360 gives -30 + 360
    // = 330. The clamp catches rounding just outside the range.
    return Clamp(t - std::floor(t / length) * length, 0.f, length);
}
inline float DeltaAngle(float current, float target) {
    float d = Repeat(target - current, 360.f);
    // More than half a turn is shorter the other way: from 10 to 350, d is 340 and becomes -20.
    // Exactly 180 stays positive.
    return d > 180.f ? d - 360.f : d;
}
inline float MoveTowardsAngle(float current, float target, float maxDelta) {
    float d = DeltaAngle(current, target);
    // Within reach, the target is returned as given. From 350 towards 10, a maxDelta of 30 returns
    // 10, while 5 steps towards 370 and returns 355.
    if (-maxDelta < d && d < maxDelta) return target;
    return MoveTowards(current, current + d, maxDelta);
}
inline float LerpAngle(float a, float b, float t) {
    return a + DeltaAngle(a, b) * Clamp01(t);
}
// Critically damped smoothing towards a target (velocity carried by the caller).
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float deltaTime,
                 float maxSpeed = 1e30f);
inline bool Approximately(float a, float b) {
    // The tolerance grows with the larger magnitude, about 0.001 near 1000, and never falls below
    // 1e-6, so values near zero can still match.
    return std::fabs(b - a) < std::max(1e-6f * std::max(std::fabs(a), std::fabs(b)), 1e-6f);
}
inline float Sign(float v) {
    return v >= 0.f ? 1.f : -1.f;
}
inline float PingPong(float t, float length) {
    // One cycle is up and back, hence twice the length: length 3 and t = 4 give 3 - |4 - 3| = 2.
    t = Repeat(t, length * 2.f);
    return length - std::fabs(t - length);
}
} // namespace Mathf

namespace Vec3 {
inline constexpr Vector3 zero{0, 0, 0};
inline constexpr Vector3 one{1, 1, 1};
inline constexpr Vector3 up{0, 1, 0};
inline constexpr Vector3 forward{0, 0, 1};
inline constexpr Vector3 right{1, 0, 0};
inline float Distance(Vector3 a, Vector3 b) {
    return glm::length(a - b);
}
inline Vector3 Lerp(Vector3 a, Vector3 b, float t) {
    return a + (b - a) * Mathf::Clamp01(t);
}
Vector3 MoveTowards(Vector3 current, Vector3 target, float maxDelta);
Vector3 SmoothDamp(Vector3 current, Vector3 target, Vector3& velocity, float smoothTime,
                   float deltaTime);
// Unsigned angle in degrees between two directions.
float Angle(Vector3 a, Vector3 b);
// Signed angle in degrees from a to b around axis.
float SignedAngle(Vector3 a, Vector3 b, Vector3 axis);
} // namespace Vec3

namespace Quat {
// The glm constructor takes w first, so this is w = 1 with a zero vector part.
inline const Quaternion identity{1, 0, 0, 0};
// Rotation by Euler angles in degrees: z, then x, then y (yaw turns +Z towards +X).
Quaternion Euler(float x, float y, float z);
inline Quaternion Euler(Vector3 e) {
    return Euler(e.x, e.y, e.z);
}
// Euler angles in degrees, each in [0, 360).
Vector3 ToEuler(Quaternion q);
Quaternion LookRotation(Vector3 forward, Vector3 up = Vec3::up);
Quaternion AngleAxis(float degrees, Vector3 axis);
Quaternion Slerp(Quaternion a, Quaternion b, float t);
Quaternion RotateTowards(Quaternion from, Quaternion to, float maxDegrees);
float Angle(Quaternion a, Quaternion b);
} // namespace Quat

/*
 * Smoothing, angle and quaternion helpers on top of glm, taking and returning angles in degrees.
 * Euler and ToEuler rely on the same axis order and must change together.
 */
#include "platform/core/Math.h"

float Mathf::SmoothDamp(float current, float target, float& velocity, float smoothTime,
                        float deltaTime, float maxSpeed) {
    smoothTime = std::max(0.0001f, smoothTime);
    float omega = 2.f / smoothTime;
    float x = omega * deltaTime;
    // Approximates e^-x without calling exp: x = 1 gives 1 / 2.715, about 0.368.
    float exp = 1.f / (1.f + x + 0.48f * x * x + 0.235f * x * x * x);
    float change = current - target;
    float originalTo = target;
    float maxChange = maxSpeed * smoothTime;
    // Limiting the gap limits the speed: with maxSpeed 10 and smoothTime 0.5 at most 5 units are
    // considered.
    change = Clamp(change, -maxChange, maxChange);
    target = current - change;
    float temp = (velocity + omega * change) * deltaTime;
    velocity = (velocity - omega * temp) * exp;
    float output = target + (change + temp) * exp;
    // Both sides true means the output passed the target from below, both false that it did so
    // from above or sits on it. It then snaps to the target and the velocity becomes 0.
    if ((originalTo - current > 0.f) == (output > originalTo)) {
        output = originalTo;
        velocity = deltaTime > 0 ? (output - originalTo) / deltaTime : 0.f;
    }
    return output;
}

Vector3 Vec3::MoveTowards(Vector3 current, Vector3 target, float maxDelta) {
    Vector3 d = target - current;
    float len = glm::length(d);
    // The zero test matters for a negative maxDelta, where the first test fails and d / len would
    // divide by zero.
    if (len <= maxDelta || len == 0.f) return target;
    return current + d / len * maxDelta;
}

Vector3 Vec3::SmoothDamp(Vector3 current, Vector3 target, Vector3& velocity, float smoothTime,
                         float deltaTime) {
    return {Mathf::SmoothDamp(current.x, target.x, velocity.x, smoothTime, deltaTime),
            Mathf::SmoothDamp(current.y, target.y, velocity.y, smoothTime, deltaTime),
            Mathf::SmoothDamp(current.z, target.z, velocity.z, smoothTime, deltaTime)};
}

float Vec3::Angle(Vector3 a, Vector3 b) {
    float d = std::sqrt(glm::dot(a, a) * glm::dot(b, b));
    if (d < 1e-15f) return 0.f;
    // Rounding can push the ratio just past 1, where acos would return NaN.
    return std::acos(Mathf::Clamp(glm::dot(a, b) / d, -1.f, 1.f)) * Mathf::Rad2Deg;
}

float Vec3::SignedAngle(Vector3 a, Vector3 b, Vector3 axis) {
    float angle = Angle(a, b);
    // Left-handed: positive turns +Z towards +X around +Y.
    float s = glm::dot(axis, glm::cross(a, b));
    return s < 0.f ? -angle : angle;
}

Quaternion Quat::AngleAxis(float degrees, Vector3 axis) {
    return glm::angleAxis(degrees * Mathf::Deg2Rad, glm::normalize(axis));
}

Quaternion Quat::Euler(float x, float y, float z) {
    // The rightmost factor acts first: z, then x, then y.
    return AngleAxis(y, Vec3::up) * AngleAxis(x, Vec3::right) * AngleAxis(z, Vec3::forward);
}

Vector3 Quat::ToEuler(Quaternion q) {
    // Inverse of Euler(): q = Ry * Rx * Rz.
    Matrix4 m = glm::mat4_cast(q);
    float sx = -m[2][1];
    sx = Mathf::Clamp(sx, -1.f, 1.f);
    float x = std::asin(sx);
    float y, z;
    // Beyond about 89.2 degrees of pitch, y and z turn around nearly the same axis, so the whole
    // turn is given to y and z is set to 0.
    if (std::fabs(sx) < 0.9999f) {
        y = std::atan2(m[2][0], m[2][2]);
        z = std::atan2(m[0][1], m[1][1]);
    } else {
        y = std::atan2(-m[0][2], m[0][0]);
        z = 0.f;
    }
    auto wrap = [](float rad) {
        float d = rad * Mathf::Rad2Deg;
        d = std::fmod(d, 360.f);
        if (d < 0) d += 360.f;
        // Adding 360 to a tiny negative angle can round to 360 itself, which should read as 0.
        if (d >= 359.9999f) d = 0.f;
        return d;
    };
    return {wrap(x), wrap(y), wrap(z)};
}

Quaternion Quat::LookRotation(Vector3 forward, Vector3 up) {
    if (glm::dot(forward, forward) < 1e-12f) return identity;
    Vector3 f = glm::normalize(forward);
    Vector3 r = glm::cross(up, f);
    // With up parallel to forward the cross product vanishes, so +Z stands in for up, and if
    // forward lies along Z too, the right axis is fixed.
    if (glm::dot(r, r) < 1e-12f) r = glm::cross(Vec3::forward, f);
    if (glm::dot(r, r) < 1e-12f) r = Vec3::right;
    r = glm::normalize(r);
    Vector3 u = glm::cross(f, r);
    glm::mat3 m(r, u, f); // columns: right, up, forward
    return glm::normalize(glm::quat_cast(m));
}

Quaternion Quat::Slerp(Quaternion a, Quaternion b, float t) {
    return glm::slerp(a, b, Mathf::Clamp01(t));
}

float Quat::Angle(Quaternion a, Quaternion b) {
    // q and -q are the same rotation, so the sign of the dot product is dropped. Differences below
    // about 0.16 degrees count as 0.
    float d = std::fabs(glm::dot(a, b));
    return d > 0.999999f ? 0.f : std::acos(std::min(d, 1.f)) * 2.f * Mathf::Rad2Deg;
}

Quaternion Quat::RotateTowards(Quaternion from, Quaternion to, float maxDegrees) {
    float angle = Angle(from, to);
    if (angle == 0.f) return to;
    // With 90 degrees to go and a limit of 30, t is 1/3.
    return glm::slerp(from, to, std::min(1.f, maxDegrees / angle));
}

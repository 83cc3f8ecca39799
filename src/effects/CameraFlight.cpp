/*
 * Poses the camera from elapsed time alone: enabling restarts the clock and places it at once,
 * then LateUpdate advances the clock and places it again.
 */
#include "effects/CameraFlight.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"

namespace {
// A point along a polyline by the share `k` (0..1) of its points.
Vector3 Along(const std::vector<Vector3>& line, float k) {
    if (line.empty()) return Vec3::zero;
    // Three points and `k` 0.75 give 1.5, halfway between the second and third; points count
    // equally, however far apart.
    float f = Mathf::Clamp01(k) * float(line.size() - 1);
    size_t i = std::min(size_t(f), line.size() - 1);
    size_t j = std::min(i + 1, line.size() - 1);
    return line[i] + (line[j] - line[i]) * (f - float(i));
}
} // namespace

Vector3 CameraFlight::EyeAt(float t) const {
    return Along(path, Mathf::SmoothStep(0.f, 1.f, t / std::max(duration, 1e-3f)));
}

Vector3 CameraFlight::TargetAt(float t) const {
    return Along(lookAt, Mathf::SmoothStep(0.f, 1.f, t / std::max(duration, 1e-3f)));
}

void CameraFlight::OnEnable() {
    time_ = 0.f;
    Place();
}

void CameraFlight::LateUpdate() {
    time_ += Time::deltaTime;
    Place();
}

void CameraFlight::Place() {
    Vector3 eye = EyeAt(time_), target = TargetAt(time_);
    transform().SetPosition(eye);
    // Too short a line of sight gives no direction, so the last rotation stays.
    if (glm::length(target - eye) > 1e-3f)
        transform().SetRotation(Quat::LookRotation(target - eye));
}

/*
 * Refits the camera on each LateUpdate from the configured lens, not from the last result, so
 * repeated fits don't add up.
 */
#include "player/CabinLensFit.h"
#include "platform/core/GameObject.h"
#include "platform/render/Renderer.h"
#include "platform/services/Application.h"
#include <cmath>

namespace {
constexpr float kWide = 16.f / 9.f;
}

void CabinLensFit::Fit(float fieldOfView, float pitch, float aspect, float* fovOut,
                       float* pitchOut) {
    *fovOut = fieldOfView;
    *pitchOut = pitch;
    if (aspect <= 0.f || aspect >= kWide) return;
    // Scaling the half angle's tangent keeps the width. At 4:3, 70 degrees become 2 * atan(0.700 *
    // 1.333) = 86, and a pitch of 8 becomes 8 + 35 - 43 = 0.
    const float half = std::atan(std::tan(fieldOfView * 0.5f * Mathf::Deg2Rad) * kWide / aspect);
    *fovOut = 2.f * half * Mathf::Rad2Deg;
    // The bottom edge stays where it is: the extra height goes above.
    *pitchOut = pitch + fieldOfView * 0.5f - *fovOut * 0.5f;
}

void CabinLensFit::LateUpdate() {
    auto cam = GetComponent<Camera>();
    if (!cam || Screen::height <= 0) return;
    float fov = fieldOfView, down = pitch;
    Fit(fieldOfView, pitch, float(Screen::width) / float(Screen::height), &fov, &down);
    cam->fieldOfView = fov;
    transform().SetLocalRotation(Quat::Euler(down, 0, 0));
}

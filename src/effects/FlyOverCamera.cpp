/*
 * Sets position and aim afresh from the angle and the target's current place, so the circle
 * follows a moving target.
 */
#include "effects/FlyOverCamera.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"

void FlyOverCamera::Place() {
    if (!target) return;
    Vector3 centre = target->position();
    float a = angle * Mathf::Deg2Rad;
    Transform& t = gameObject()->transform();
    t.SetPosition(centre + Vector3(std::sin(a) * radius, height, std::cos(a) * radius));
    t.LookAt(centre + lookOffset);
}

void FlyOverCamera::LateUpdate() {
    // Wrapping keeps the angle small, hence precise.
    angle = Mathf::Repeat(angle + degreesPerSecond * Time::deltaTime, 360.f);
    Place();
}

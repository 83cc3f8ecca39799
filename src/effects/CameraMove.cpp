/*
 * Orbits the camera around the vehicle by a smoothed per-frame step. Touch input only changes that
 * step and the field of view; the orbit itself is applied afterwards on each frame that has a
 * vehicle.
 */
#include "effects/CameraMove.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/input/Input.h"
#include "platform/render/Renderer.h"

void CameraMove::Update() {
    float blend = Mathf::Clamp01(Time::deltaTime * 3.f);
    Ref<Camera> cam = Camera::main();
    bool easeFov = true;
    if (Input::touchCount() == 1) {
        Touch t = Input::GetTouch(0);
        if (t.phase == TouchPhase::Moved) {
            x = Mathf::Lerp(x, cameraRotateSpeed * Mathf::Clamp(t.deltaPosition.x, -1.f, 1.f),
                            blend);
            if (cam) cam->fieldOfView = 60.f;
        } else {
            easeFov = false; // a resting finger holds the orbit as it is
        }
    } else {
        // With no finger, or more than one, the step eases to the idle drift: 5 * 0.02 = 0.1
        // degrees per frame by default.
        x = Mathf::Lerp(x, cameraRotateSpeed * 0.02f, blend);
    }
    if (easeFov && cam)
        cam->fieldOfView = Mathf::Lerp(cam->fieldOfView, 60.f, Mathf::Clamp01(Time::deltaTime));
    if (!vehicleRoot) return;
    // Orbit about the world up axis through the vehicle.
    Vector3 pivot = vehicleRoot->position();
    // The same turn is applied to the offset and to the rotation, which keeps the vehicle at the
    // same place in the view.
    Quaternion turn = glm::angleAxis(x * Mathf::Deg2Rad, Vec3::up);
    Transform& me = transform();
    me.SetPositionAndRotation(pivot + turn * (me.position() - pivot), turn * me.rotation());
}

#pragma once
#include "platform/core/Component.h"
#include "platform/core/Math.h"

class VehicleController;
class Camera;

// The chase camera rig. It follows the target vehicle (the active player
// vehicle when none is set) at followDistance behind and followHeight above,
// smoothing height and heading; a drag orbits it around the vehicle by two
// angles. ChangeCamera steps through the views. The lens is a child object
// holding the Camera (and the listener); the rig moves, the lens stays at the
// rig's origin unless code moves it.
class VehicleCamera : public Behaviour {
    COMPONENT(VehicleCamera)
public:
    enum View { Chase = 0, High = 1, Hood = 2 };
    static constexpr int viewCount = 3;

    Ref<VehicleController> target;
    Ref<GameObject> lens;
    float followDistance = 14.f;
    float followHeight = 4.f;
    float lookAtHeight = 1.6f;
    float heightDamping = 3.f;         // 1/s
    float rotationDamping = 3.f;       // 1/s
    Vector3 hoodOffset{0, 2.7f, 5.2f}; // Hood view, in the vehicle's space
    int cameraMode = Chase;

    // Orbit, degrees: orbitX around the vehicle (+ turns the view to the
    // right), orbitY up over it.
    float orbitX = 0.f;
    float orbitY = 0.f;
    float orbitSpeed = 0.25f; // degrees per reference pixel of drag
    float minOrbitY = -5.f;
    float maxOrbitY = 60.f;

    void ChangeCamera();
    void ResetOrbit();
    // One drag step in reference pixels (from the drag area).
    void OnDrag(Vector2 delta);
    // Jumps to the wanted pose without smoothing (after a teleport).
    void Snap();
    Ref<Camera> lensCamera() const;

protected:
    void OnEnable() override;
    void LateUpdate() override;

private:
    void Place(float dt, bool snap);
    float yaw_ = 0.f;
    float height_ = 0.f;
    bool placed_ = false;
};

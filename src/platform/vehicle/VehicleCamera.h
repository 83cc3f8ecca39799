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
// rig's origin unless code moves it. The chase views sway with the vehicle:
// its acceleration pushes the camera back (pulling away), forwards (braking)
// and out of a turn (so the rear swings), and the view banks a little with
// the turn rate.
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
    float accelerationLag = 0.05f;     // metres of sway per m/s^2 of acceleration
    float maxLag = 1.6f;               // metres
    float lagDamping = 4.f;            // 1/s, how fast the sway follows
    float rollPerTurnRate = 0.06f;     // degrees of bank per degree/s of turning
    float maxRoll = 4.f;               // degrees
    Vector3 hoodOffset{0, 2.7f, 5.2f}; // Hood view, in the vehicle's space
    // The High view is a raised chase view: farther back and higher, looking
    // at the road this far ahead of the vehicle, so both stay in sight.
    float highDistanceScale = 1.4f;
    float highHeightScale = 2.5f;
    float highLookAhead = 8.f; // metres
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
    // The sway's offset (world, metres) and the bank (degrees, + to the right) now.
    Vector3 sway() const { return sway_; }
    float roll() const { return roll_; }

protected:
    void OnEnable() override;
    void LateUpdate() override;

private:
    void Place(float dt, bool snap);
    void Sway(Vector3 carPos, float carYaw, float dt, bool snap);
    float yaw_ = 0.f;
    float height_ = 0.f;
    bool placed_ = false;
    Vector3 lastPos_{0, 0, 0}, velocity_{0, 0, 0}, accel_{0, 0, 0}, sway_{0, 0, 0};
    float lastYaw_ = 0.f, turnRate_ = 0.f, roll_ = 0.f;
};

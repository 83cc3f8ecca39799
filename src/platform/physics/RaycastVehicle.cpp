/*
 * Wheel settings and driver inputs live here in plain vectors, while the library vehicle that
 * simulates them comes and goes with the body's simulation object. Ensure builds that vehicle from
 * the vectors and attaches it to the body; after that PreStep advances it. Setters write the
 * vector first and then the live vehicle if there is one, so calls made before Ensure are kept and
 * a rebuild repeats the last inputs. GetWheel reads the live vehicle, or works out a resting pose
 * when there is none.
 */
#include "platform/physics/RaycastVehicle.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/physics/BulletConvert.h"
#include "platform/physics/PhysicsAccess.h"
#include "platform/physics/Rigidbody.h"
#include <btBulletDynamicsCommon.h>
#include <new>

namespace {
// Wheel probes skip the vehicle's own body and trigger volumes, and respect
// the layer-collision matrix.
struct WheelRaycaster : btVehicleRaycaster {
    Ref<Rigidbody> body;
    void* castRay(const btVector3& from, const btVector3& to,
                  btVehicleRaycasterResult& result) override {
        Vector3 point, normal;
        float fraction;
        // A null return means the wheel hangs in the air. On a hit the fraction runs along the
        // whole probe, which is rest length plus radius: with 0.3 and 0.5 a fraction of 0.75 is
        // 0.6 m, leaving a suspension length of 0.1.
        if (!body || !PhysicsAccess::CastWheelRay(*body, Gl(from), Gl(to), point, normal, fraction))
            return nullptr;
        result.m_hitPointInWorld = Bt(point);
        result.m_hitNormalInWorld = Bt(normal);
        result.m_distFraction = fraction;
        return this; // the library only tests for a hit
    }
};

// What a copy of a vehicle takes, whole: the body, the wheels and each
// wheel's inputs. A new setting goes here to travel with copies.
struct VehicleSetup {
    Ref<Rigidbody> body;
    std::vector<WheelSettings> wheels;
    std::vector<float> steering, engine, brake;
};
} // namespace

struct RaycastVehicle::Impl : BodyAttachment, VehicleSetup {
    // Copies assign only this base part, so the vehicle pointer, its storage and the attachment
    // stay with their own Impl.
    VehicleSetup& setup() { return *this; }
    btRaycastVehicle::btVehicleTuning tuning;
    // The library vehicle keeps a pointer to this, so it has to outlive the vehicle; ~Impl drops
    // the vehicle before members go.
    WheelRaycaster raycaster;
    // The library vehicle, built in storage of its own when the body is first
    // simulated, so that step allocates nothing.
    alignas(btRaycastVehicle) unsigned char vehicleStorage[sizeof(btRaycastVehicle)];
    btRaycastVehicle* vehicle = nullptr;
    // The vehicle sits in vehicleStorage, so its destructor is run by hand and nothing is freed.
    // Clearing the pointer makes a second call harmless.
    void DestroyVehicle() {
        if (vehicle) vehicle->~btRaycastVehicle();
        vehicle = nullptr;
    }
    // The library body the vehicle was built on, compared in Ensure to notice that the body has
    // been given a new one.
    btRigidBody* chassis = nullptr;

    Impl() {
        constexpr size_t kWheels = 8; // set up once, before the first step
        wheels.reserve(kWheels);
        steering.reserve(kWheels);
        engine.reserve(kWheels);
        brake.reserve(kWheels);
    }
    ~Impl() override { Drop(); }

    // Needs `body` to still be the one attached to, so callers drop before they change it.
    // Attachment and vehicle exist together, which is why the vehicle pointer decides whether to
    // detach.
    void Drop() {
        if (vehicle && body) PhysicsAccess::Detach(*body, this);
        DestroyVehicle();
        chassis = nullptr;
    }
    // The notice comes from the body's side, so there is no Detach here. Wheels and inputs stay
    // for the next Ensure.
    void BodyRemoved() override {
        DestroyVehicle();
        chassis = nullptr;
    }
    void PreStep(float dt) override {
        if (!vehicle) return;
        vehicle->updateVehicle(dt);
    }

    // The library numbers wheels in the order they are added, so `i` must be the next free number
    // there; otherwise the inputs below would reach another wheel.
    void AddToVehicle(size_t i) {
        const WheelSettings& w = wheels[i];
        const Rigidbody& rb = *body;
        // The library measures from the centre of mass, not the object's origin: a connection at
        // height 0.2 with the centre at -0.3 is passed as 0.5.
        Vector3 com = rb.useCustomCenterOfMass ? rb.centerOfMass : Vector3(0);
        btRaycastVehicle::btVehicleTuning t;
        t.m_suspensionStiffness = w.suspensionStiffness;
        t.m_suspensionCompression = w.dampingCompression;
        t.m_suspensionDamping = w.dampingRelaxation;
        // The library takes this one in centimetres: 0.25 m becomes 25.
        t.m_maxSuspensionTravelCm = w.maxSuspensionTravel * 100.f;
        t.m_frictionSlip = w.frictionSlip;
        t.m_maxSuspensionForce = w.maxSuspensionForce;
        btWheelInfo& info =
            vehicle->addWheel(Bt(w.connection - com), btVector3(0, -1, 0), btVector3(-1, 0, 0),
                              w.suspensionRestLength, w.radius, t, w.front);
        info.m_rollInfluence = w.rollInfluence;
        int k = int(i);
        vehicle->setSteeringValue(steering[i] * Mathf::Deg2Rad, k);
        vehicle->applyEngineForce(engine[i], k);
        // For example 3000 N at a step of 0.02 s is passed as 60 N s.
        vehicle->setBrake(brake[i] * Time::fixedDeltaTime, k);
    }

    bool Ensure() {
        if (!body) return false;
        btRigidBody* b = PhysicsAccess::Body(*body);
        if (!b) {
            Drop();
            return false;
        }
        // Repeated calls end here at little cost. A different library body means the vehicle
        // points at the old one and has to be built again.
        if (vehicle && chassis == b) return true;
        Drop();
        raycaster.body = body;
        vehicle =
            ::new (static_cast<void*>(vehicleStorage)) btRaycastVehicle(tuning, b, &raycaster);
        // Right is X, up is Y and forward is Z.
        vehicle->setCoordinateSystem(0, 1, 2);
        chassis = b;
        for (size_t i = 0; i < wheels.size(); ++i) AddToVehicle(i);
        // The vehicle's impulses do not wake a body, so a parked chassis that fell asleep would
        // ignore its engine.
        b->setActivationState(DISABLE_DEACTIVATION);
        PhysicsAccess::Attach(*body, this);
        return true;
    }
};

RaycastVehicle::RaycastVehicle() : impl_(std::make_unique<Impl>()) {}

RaycastVehicle::RaycastVehicle(const RaycastVehicle& o) : impl_(std::make_unique<Impl>()) {
    // The copy refers to the same body as its source until SetBody, and has no library vehicle
    // until its own Ensure.
    impl_->setup() = o.impl_->setup();
}

RaycastVehicle& RaycastVehicle::operator=(const RaycastVehicle& o) {
    if (this == &o) return *this;
    // Must come before the assignment, which replaces the body that Drop detaches from.
    impl_->Drop();
    impl_->setup() = o.impl_->setup();
    return *this;
}

RaycastVehicle::~RaycastVehicle() = default;

void RaycastVehicle::SetBody(Ref<Rigidbody> body) {
    // Setting the same body again keeps the running vehicle. A new one is only noted here; Ensure
    // attaches to it.
    if (body == impl_->body) return;
    impl_->Drop();
    impl_->body = body;
}

// The four vectors grow together, so one index serves them all. A live vehicle gets the wheel at
// once, otherwise Ensure adds it.
int RaycastVehicle::AddWheel(const WheelSettings& w) {
    impl_->wheels.push_back(w);
    impl_->steering.push_back(0.f);
    impl_->engine.push_back(0.f);
    impl_->brake.push_back(0.f);
    if (impl_->vehicle) impl_->AddToVehicle(impl_->wheels.size() - 1);
    return int(impl_->wheels.size()) - 1;
}

int RaycastVehicle::wheelCount() const {
    return int(impl_->wheels.size());
}

// `i` must be in range, as it is not checked here. The reference may dangle once AddWheel grows
// the vector.
const WheelSettings& RaycastVehicle::wheelSettings(int i) const {
    return impl_->wheels[size_t(i)];
}

WheelInputs RaycastVehicle::inputs(int i) const {
    if (i < 0 || i >= wheelCount()) return {};
    return {impl_->steering[size_t(i)], impl_->engine[size_t(i)], impl_->brake[size_t(i)]};
}

Ref<Rigidbody> RaycastVehicle::body() const {
    return impl_->body;
}

void RaycastVehicle::SetSteering(int i, float degrees) {
    if (i < 0 || i >= wheelCount()) return;
    impl_->steering[size_t(i)] = degrees;
    if (impl_->vehicle) impl_->vehicle->setSteeringValue(degrees * Mathf::Deg2Rad, i);
}

void RaycastVehicle::SetEngineForce(int i, float newtons) {
    if (i < 0 || i >= wheelCount()) return;
    impl_->engine[size_t(i)] = newtons;
    if (impl_->vehicle) impl_->vehicle->applyEngineForce(newtons, i);
}

// The library's brake is the impulse a wheel may spend per step to stop rolling.
void RaycastVehicle::SetBrake(int i, float newtons) {
    if (i < 0 || i >= wheelCount()) return;
    impl_->brake[size_t(i)] = newtons;
    if (impl_->vehicle) impl_->vehicle->setBrake(newtons * Time::fixedDeltaTime, i);
}

void RaycastVehicle::SetFrictionSlip(int i, float grip) {
    if (i < 0 || i >= wheelCount()) return;
    // Stored in the settings themselves, so a rebuilt vehicle starts with the changed grip.
    impl_->wheels[size_t(i)].frictionSlip = grip;
    if (impl_->vehicle) impl_->vehicle->getWheelInfo(i).m_frictionSlip = grip;
}

bool RaycastVehicle::Ensure() {
    return impl_->Ensure();
}

WheelState RaycastVehicle::GetWheel(int i) const {
    WheelState s;
    if (i < 0 || i >= wheelCount()) return s;
    const WheelSettings& w = impl_->wheels[size_t(i)];
    if (!impl_->vehicle) {
        if (impl_->body) {
            Transform& t = impl_->body->transform();
            // Without a vehicle the wheel hangs at full rest length, unsteered: a connection at
            // height 0.5 with rest length 0.3 puts it at 0.2. The connection is already in object
            // space, so no centre of mass is subtracted.
            s.position = t.TransformPoint(w.connection - Vector3(0, w.suspensionRestLength, 0));
            s.rotation = t.rotation();
        }
        return s;
    }
    const btWheelInfo& info = impl_->vehicle->getWheelInfo(i);
    Quaternion chassis = impl_->body->transform().rotation();
    s.spinDegrees = info.m_rotation * Mathf::Rad2Deg;
    // Read from the right: the wheel rolls about its axle, then steers about the chassis' up axis,
    // then takes the chassis' rotation. Steering before rolling would tilt the axle as the wheel
    // turns.
    s.rotation = chassis * Quat::AngleAxis(info.m_steering * Mathf::Rad2Deg, Vec3::up) *
                 Quat::AngleAxis(s.spinDegrees, Vec3::right);
    s.position = Gl(info.m_worldTransform.getOrigin());
    s.grounded = info.m_raycastInfo.m_isInContact;
    s.contactPoint = Gl(info.m_raycastInfo.m_contactPointWS);
    s.suspensionLength = info.m_raycastInfo.m_suspensionLength;
    s.skid = info.m_skidInfo;
    return s;
}

/*
 * Builds a drivable bus on one object from its dimensions and mass: rigidbody, body collider and
 * controller first, then the four wheels, each with a model object and an entry in the controller.
 * Positions are local, with y up from the ground and z towards the front.
 */
#include "platform/vehicle/BusSetup.h"
#include "platform/core/GameObject.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/vehicle/VehicleController.h"

VehicleController* BusSetup::Apply(GameObject& bus) const {
    auto* rb = bus.AddComponent<Rigidbody>();
    rb->mass = mass;
    rb->drag = 0.01f;
    rb->angularDrag = 0.05f;
    rb->useCustomCenterOfMass = true;
    // With the default sizes this is 1.054 m above the ground and 0.36 m behind the middle.
    rb->centerOfMass = {0, groundClearance + height * 0.22f, -length * 0.03f};

    auto* body = bus.AddComponent<BoxCollider>();
    float bodyHeight = height - groundClearance;
    body->size = {width, bodyHeight, length};
    // Lifts the box so that its underside sits at the ground clearance and its top at the full
    // height.
    body->center = {0, groundClearance + bodyHeight * 0.5f, 0};
    body->friction = 0.4f;

    auto* vc = bus.AddComponent<VehicleController>();
    // The controller's starting values count for 12 t: a 15 t bus gets 1.25 times each.
    float scale = mass / 12000.f;
    vc->maxEngineTorque *= scale;
    vc->brakeForce *= scale;
    vc->handbrakeForce *= scale;
    vc->engineBraking *= scale;
    vc->rollingResistance = 0.0125f * mass * 9.81f;

    // Axles lie an overhang in from each end: 3.4 and -2.8 by default.
    float zFront = length * 0.5f - frontOverhang;
    float zRear = -(length * 0.5f - rearOverhang);
    float x = width * 0.5f - 0.3f;
    GameObject* models = GameObject::Create("Wheels", &bus);
    struct Spot {
        const char* name;
        float x, z;
        bool front;
    };
    for (Spot s : {Spot{"WheelFL", -x, zFront, true},
                   {"WheelFR", x, zFront, true},
                   {"WheelRL", -x, zRear, false},
                   {"WheelRR", x, zRear, false}}) {
        GameObject* model = GameObject::Create(s.name, models);
        model->transform().SetLocalPosition({s.x, wheelRadius, s.z});
        VehicleController::Wheel w;
        w.position = {s.x, wheelRadius, s.z};
        w.radius = wheelRadius;
        w.steer = s.front;
        w.drive = !s.front;
        w.handbrake = !s.front;
        w.model = Ref<GameObject>(model);
        vc->wheels.push_back(w);
    }
    return vc;
}

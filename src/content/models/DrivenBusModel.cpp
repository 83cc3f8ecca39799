/*
 * Derives the bus physics from a garage profile, then joins the visible model to it. SetupFor
 * turns length and mass into a BusSetup; Wire hands the model's lamp groups to the
 * VehicleController, moves its wheels onto the drivetrain's hubs and gives the bus's Rigidbody to
 * the lean and the doors.
 */
#include "content/models/DrivenBusModel.h"
#include "app/BusCatalogue.h"
#include "content/models/BusModels.h"
#include "effects/BodyRoll.h"
#include "effects/BusDoors.h"
#include "platform/core/GameObject.h"
#include "platform/physics/Rigidbody.h"
#include "platform/vehicle/VehicleController.h"
#include <utility>

namespace DrivenBusModel {
BusSetup SetupFor(const BusProfile& profile) {
    BusSetup setup;
    setup.length = profile.length;
    setup.width = 2.55f;
    setup.mass = profile.mass;
    setup.wheelRadius = BusModels::kWheelRadius;
    // The overhangs take 0.22 and 0.27 of the length, which leaves 0.51 between the axles: a 12 m
    // bus has 2.64 m, 3.24 m and 6.12 m.
    setup.frontOverhang = profile.length * 0.22f;
    setup.rearOverhang = profile.length * 0.27f;
    return setup;
}

void Wire(GameObject& body, VehicleController& vc) {
    GameObject& bus = *vc.gameObject();
    Ref<Rigidbody> rb = bus.GetComponent<Rigidbody>();
    body.AddComponent<BodyRoll>()->body = rb; // leans on its springs
    vc.lowBeamLights = body.FindChild("Lights");
    vc.brakeLights = body.FindChild("BrakeLights");
    vc.reverseLights = body.FindChild("ReverseLights");
    vc.leftIndicatorLights = body.FindChild("LeftIndicators");
    vc.rightIndicatorLights = body.FindChild("RightIndicators");
    GameObject* hubs = bus.FindChild("Wheels");
    for (auto [from, to] : {std::pair{"Wheel_FL", "WheelFL"}, std::pair{"Wheel_FR", "WheelFR"},
                            std::pair{"Wheel_RL", "WheelRL"}, std::pair{"Wheel_RR", "WheelRR"}}) {
        GameObject* wheel = body.FindChild(from);
        GameObject* hub = hubs ? hubs->FindChild(to) : nullptr;
        // Without its hub a wheel stays where the model has it; the others are still seated.
        if (!wheel || !hub) continue;
        wheel->SetParent(hub, false);
        wheel->transform().SetLocalPosition(Vec3::zero);
    }
    if (GameObject* doors = body.FindChild("Doors")) doors->GetComponent<BusDoors>()->body = rb;
}
} // namespace DrivenBusModel

/*
 * Uses the touched object's tag as its memory: the tag is cleared on the first contact, so another
 * contact with the same object returns at the tag test.
 */
#include "effects/SideCameraScript.h"
#include "gameplay/LevelChildRoles.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/physics/Collider.h"
#include "platform/vehicle/VehicleCamera.h"
#include "platform/vehicle/VehicleController.h"

void SideCameraScript::OnTriggerEnter(Collider& other) {
    GameObject* hit = other.gameObject();
    if (hit->tag != "Obstacle") return;
    Log::Info("Camera Collide With Obstacle");
    hit->tag = "Untagged";
    // GetChild needs an index below the child count, hence the test.
    if (auto v = VehicleController::activePlayerVehicle;
        v && v->gameObject()->childCount() > BusChild::Goods)
        v->gameObject()->GetChild(BusChild::Goods)->SetActive(false);
    if (chaseCamera) chaseCamera->ChangeCamera();
}

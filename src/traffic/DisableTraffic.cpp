/*
 * Filters trigger entries by the "IaCar" tag, then destroys the car that AIVehicle::CarOf finds
 * for the entering object.
 */
#include "traffic/DisableTraffic.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/physics/Collider.h"
#include "traffic/AIVehicle.h"

void DisableTraffic::OnTriggerEnter(Collider& other) {
    if (!other.gameObject()->CompareTag("IaCar")) return;
    Log::Info("Traffic Collided");
    GameObject::Destroy(AIVehicle::CarOf(other.gameObject()));
}

/*
 * A player contact is logged and clears CanCollid, which makes further contacts return early until
 * the CoolDown coroutine sets it again.
 */
#include "traffic/TrafficCollision.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/physics/Collision.h"

void TrafficCollision::OnCollisionEnter(const Collision& collision) {
    if (!CanCollid || !collision.gameObject || !collision.gameObject->CompareTag("Player")) return;
    Log::Info("Traffic hit Player");
    CanCollid = false;
    StartCoroutine(CoolDown());
}

Routine TrafficCollision::CoolDown() {
    co_await WaitForSeconds{3.f};
    CanCollid = true;
}

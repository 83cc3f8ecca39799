/*
 * Enables the set piece's Animator when a collider tagged as the player, or belonging to a body so
 * tagged, enters the trigger; no path here disables it again.
 */
#include "player/Rotator.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/ui/Animator.h"

void Rotator::OnTriggerEnter(Collider& other) {
    // The bus's tag sits on its body's object, which carries its colliders.
    auto body = other.attachedRigidbody();
    // Without a body, the collider's own object is tested.
    GameObject* who = body ? body->gameObject() : other.gameObject();
    StartCoroutine(Entered(who->CompareTag("Player")));
}

Routine Rotator::Entered(bool player) {
    if (player) {
        Log::Info("Truck Enter");
        if (rotator) rotator->SetEnabled(true);
    }
    co_await WaitForSeconds{0.1f};
}

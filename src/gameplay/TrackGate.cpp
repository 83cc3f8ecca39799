/*
 * Counts trigger entries by bodies tagged Player, found through the collider's attached rigidbody,
 * and writes the running total to the log and the label.
 */
#include "gameplay/TrackGate.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"

void TrackGate::OnTriggerEnter(Collider& other) {
    Ref<Rigidbody> body = other.attachedRigidbody();
    if (!body || !body->gameObject()->CompareTag("Player")) return;
    ++crossings;
    Log::Info("Gate crossed: " + std::to_string(crossings));
    if (label) label->text = "Gate: " + std::to_string(crossings);
}

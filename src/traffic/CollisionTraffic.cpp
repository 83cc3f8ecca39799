/*
 * Removes and counts traffic cars that enter the trigger, with timerCheck as the gate: true means
 * ready for a hit. A hit closes it and sets timer to 2; Update runs that down and opens it again.
 */
#include "traffic/CollisionTraffic.h"
#include "gameplay/LevelChildRoles.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Time.h"
#include "platform/physics/Collider.h"
#include "platform/vehicle/VehicleController.h"
#include "traffic/AIVehicle.h"

void CollisionTraffic::Awake() {
    instance = self<CollisionTraffic>();
}

void CollisionTraffic::OnEnable() {
    if (Player) Player->StartEngine();
}

void CollisionTraffic::Update() {
    // The countdown rests while the gate is open; with the default timer of 0 the first Update
    // opens it.
    if (!timerCheck) timer -= Time::deltaTime;
    if (timer <= 0.f) timerCheck = true;
}

void CollisionTraffic::OnTriggerEnter(Collider& other) {
    if (!timerCheck || !other.gameObject()->CompareTag("IaCar")) return;
    collosioncount += 1;
    if (Particle) {
        Particle->gameObject()->SetActive(true);
        Particle->SetPosition(other.transform().position());
    }
    GameObject::Destroy(AIVehicle::CarOf(other.gameObject()));
    if (sound) sound->Play();
    timerCheck = false;
    timer = 2.f;
    // Hides the burst after 1 s, before the 2 s gate admits another hit.
    StartCoroutine(HideParticle());
    if (collosioncount > 5 && gameObject()->childCount() > CollisionTrafficChild::CrashBadge)
        gameObject()->GetChild(CollisionTrafficChild::CrashBadge)->SetActive(true);
}

Routine CollisionTraffic::HideParticle() {
    co_await WaitForSeconds{1.f};
    if (Particle) Particle->gameObject()->SetActive(false);
}

/*
 * Turns a player hit into a brief effect: the collision handler filters hits and picks the contact
 * point, and the coroutine it starts keeps CanCollid false until the effect is hidden again.
 */
#include "player/PopupItems.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/physics/Collision.h"

void PopupItems::OnCollisionEnter(const Collision& collision) {
    if (!CanCollid || !collision.gameObject || !collision.gameObject->CompareTag("Player")) return;
    if (HitParticle.empty()) {
        Log::Warning("PopupItems on '" + name() + "' has no HitParticle");
        return;
    }
    Vector3 contact =
        collision.contactCount() > 0 ? collision.GetContact(0).point : transform().position();
    StartCoroutine(Burst(contact));
}

Routine PopupItems::Burst(Vector3 contact) {
    CanCollid = false;
    Ref<GameObject> effect = HitParticle[size_t(Random::Range(0, int(HitParticle.size())))];
    if (effect) {
        // Height ignores the contact: a prop at y 1 with the default offset shows its effect at y
        // 6.
        effect->transform().SetPosition({contact.x, transform().position().y + yOffset, contact.z});
        effect->SetActive(true);
    }
    co_await WaitForSeconds{2.f};
    if (effect) effect->SetActive(false);
    CanCollid = true;
}

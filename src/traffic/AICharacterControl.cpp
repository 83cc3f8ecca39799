/*
 * In each frame picks a new target when the agent has almost stopped, passes the agent's desired
 * velocity to the character and sets the agent's speed to 0 or the walking pace. Two things hold
 * the pedestrian: a crossing ahead that does not show walk, and the bus close by. A hit by the bus
 * starts a separate routine that turns the body limp, then removes this component and, some
 * seconds later, the whole object.
 */
#include "traffic/AICharacterControl.h"
#include "gameplay/GameplayScript.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/navigation/NavMesh.h"
#include "platform/navigation/NavMeshAgent.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Collision.h"
#include "platform/physics/Rigidbody.h"
#include "platform/ui/Animator.h"
#include "traffic/ThirdPersonCharacter.h"
#include "traffic/ZebraCrossing.h"
#include <algorithm>

namespace {
// Random draws per frame before the wander gives up until the next frame.
constexpr int kTargetAttempts = 8;
} // namespace

void AICharacterControl::Start() {
    agent = GetComponentInChildren<NavMeshAgent>();
    character = GetComponent<ThirdPersonCharacter>();
    if (agent) agent->updateRotation = false; // the locomotion turns the pedestrian
}

void AICharacterControl::Update() {
    if (!agent || !agent->isActiveAndEnabled() || agent->pathPending()) return;
    // Read before the speed can be set to 0 below, so that this component's own stop is not taken
    // for the walking pace.
    if (walkSpeed < 0.f) walkSpeed = agent->speed;

    // Waiting at a crossing keeps the way across as the destination.
    const bool held = HeldAtCrossing();
    if (!held && glm::length(agent->desiredVelocity()) < 0.1f) SetRandomDestination();
    if (character) {
        const bool walking = !held && agent->remainingDistance() > agent->stoppingDistance;
        character->Move(walking ? agent->desiredVelocity() * 0.5f : Vector3(0));
    }

    auto gs = GameplayScript::instance;
    const bool hasBus = gs && gs->Player;
    const bool near = hasBus && React(gs->Player->transform().position());
    if (near) walkSpeed = kWalkOnSpeed; // the template's pace only until it first stood
    // Without a bus the speed is the pedestrian's own, except while held.
    if (hasBus || held || agent->speed == 0.f) agent->speed = near || held ? 0.f : walkSpeed;
}

// The distance includes height and the limit itself counts as near. The look direction is
// flattened so the pedestrian turns without tilting, and it is skipped when almost zero because it
// then gives no heading.
bool AICharacterControl::React(Vector3 bus) {
    Transform& t = transform();
    DistanceFromPlayer = Vec3::Distance(t.position(), bus);
    const bool near = DistanceFromPlayer <= kReactDistance;
    if (m_Animator) m_Animator->SetInteger("NearToPlayer", near ? 1 : 0);
    if (!near) return false;
    Vector3 look = bus - t.position();
    look.y = 0.f;
    if (glm::length(look) > 1e-4f) t.SetRotation(Quat::LookRotation(look));
    return true;
}

bool AICharacterControl::HeldAtCrossing() {
    if (ZebraCrossing::All().empty()) return false;
    const Vector3 at = transform().position();
    if (ZebraCrossing* on = ZebraCrossing::At(at)) {
        on->MarkOccupied(); // once on it, across it
        return false;
    }
    Vector3 way = agent->steeringTarget() - at;
    way.y = 0.f;
    const float len = glm::length(way);
    if (len < 1e-3f) return false;
    // Probes at most kKerbLookAhead along the path but not past its next corner: with the corner
    // 0.3 m away it tests 0.3 m ahead, with one 5 m away 0.8 m. The length test above keeps this
    // from dividing by almost zero.
    ZebraCrossing* next = ZebraCrossing::At(at + way / len * std::min(len, kKerbLookAhead));
    return next && !next->ShowsWalk();
}

void AICharacterControl::SetRandomDestination() {
    // A negative size means the bounds are not yet known. They are worked out once for each
    // pedestrian; an empty mesh leaves the size negative, so the next call tries again.
    if (boundsSize < 0.f) {
        const auto& verts = NavMesh::Vertices();
        if (verts.empty()) return;
        minBoundsPoint = maxBoundsPoint = verts.front();
        for (const Vector3& v : verts) {
            minBoundsPoint = glm::min(minBoundsPoint, v);
            maxBoundsPoint = glm::max(maxBoundsPoint, v);
        }
        boundsSize = glm::length(maxBoundsPoint - minBoundsPoint);
    }
    // A draw with no walkable point near it is drawn again.
    for (int i = 0; i < kTargetAttempts; ++i) {
        const Vector3 p(Random::Range(minBoundsPoint.x, maxBoundsPoint.x),
                        Random::Range(minBoundsPoint.y, maxBoundsPoint.y),
                        Random::Range(minBoundsPoint.z, maxBoundsPoint.z));
        NavMeshHit hit;
        // The search radius is a hundredth of the diagonal of the bounds: 3 m for a diagonal of
        // 300 m.
        if (NavMesh::SamplePosition(p, &hit, boundsSize / 100.f, 1) &&
            agent->SetDestination(hit.position))
            return;
    }
}

void AICharacterControl::OnCollisionEnter(const Collision& collision) {
    if (hit_ || !collision.gameObject || !collision.gameObject->CompareTag("Player")) return;
    // Set before the routine starts, so further contacts with the bus do not start it a second
    // time.
    hit_ = true;
    StartCoroutine(HitByBus());
}

// Runs in two stages: the ragdoll is released at once, and after kLimpSeconds the pedestrian's own
// body and collider are taken out of the way and the cry is played. The object goes kCorpseSeconds
// after that, 8.4 s after the hit.
Routine AICharacterControl::HitByBus() {
    Log::Info("speed > 25");
    // Limp at once: the ragdoll takes over from the animation.
    if (m_Animator) m_Animator->SetEnabled(false);
    if (playerRoot) {
        for (auto& rb : playerRoot->gameObject()->GetComponentsInChildren<Rigidbody>(true))
            rb->isKinematic = false;
        for (auto& c : playerRoot->gameObject()->GetComponentsInChildren<Collider>(true))
            c->SetEnabled(true);
    }
    if (Emoji) Emoji->SetActive(true);
    if (Shadow) Shadow->SetActive(false);

    co_await WaitForSeconds{kLimpSeconds};

    GameObject* self = gameObject();
    if (auto rb = GetComponent<Rigidbody>()) rb->isKinematic = true;
    if (auto c = GetComponent<Collider>()) {
        // As a trigger it no longer blocks the bus or other bodies.
        c->isTrigger = true;
        c->SetEnabled(false); // rebuilt as a trigger
        c->SetEnabled(true);
    }
    if (m_Animator) m_Animator->SetEnabled(false);
    if (agent) GameObject::Destroy(agent.get());
    if (character) character->SetEnabled(false);
    // The test for an empty list comes first, since the random index needs at least one clip.
    if (auto source = GetComponent<AudioSource>(); source && !deathSoundClips.empty()) {
        source->clip = deathSoundClips[size_t(Random::Range(0, int(deathSoundClips.size())))];
        source->Play();
    }
    GameObject::Destroy(self, kCorpseSeconds);
    GameObject::Destroy(this); // the last step: the routine ends with its component
}

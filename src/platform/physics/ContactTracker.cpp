#include "platform/physics/ContactTracker.h"
#include "platform/core/GameObject.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"

namespace {
std::vector<ContactPoint> Flipped(std::vector<ContactPoint> c) {
    for (auto& p : c) p.normal = -p.normal;
    return c;
}

// The components that hear about a collider's contacts: those on its own
// object and, when it belongs to a body on another object, those there too.
void ForEachReceiver(Collider& c, const std::function<void(Component&)>& fn) {
    GameObject* own = c.gameObject();
    if (!own || !own->activeInHierarchy()) return;
    std::vector<Ref<Component>> targets;
    for (auto& comp : own->components()) targets.emplace_back(comp.get());
    if (Ref<Rigidbody> rb = c.attachedRigidbody(); rb && rb->gameObject() != own)
        for (auto& comp : rb->gameObject()->components()) targets.emplace_back(comp.get());
    for (auto& t : targets)
        if (Component* comp = t.get(); comp && comp->isActiveAndEnabled()) fn(*comp);
}
} // namespace

void ContactTracker::Observe(Collider* a, Collider* b, bool trigger,
                             const std::vector<ContactPoint>& contacts, Vector3 relVelA) {
    bool swap = b < a;
    Key k{swap ? b : a, swap ? a : b};
    Pair& p = pairs_[k];
    if (!p.a) {
        p.a = Ref<Collider>(k.a);
        p.b = Ref<Collider>(k.b);
        p.trigger = trigger;
    }
    if (!p.seen) {
        p.contacts.clear();
        p.relativeVelocity = swap ? -relVelA : relVelA;
    }
    p.seen = true;
    for (const ContactPoint& c : contacts)
        p.contacts.push_back(swap ? ContactPoint{c.point, -c.normal, c.separation} : c);
}

void ContactTracker::Dispatch() {
    std::vector<Pending> events;
    for (auto it = pairs_.begin(); it != pairs_.end();) {
        Pair& p = it->second;
        if (!p.seen) {
            if (p.deliveredA) events.push_back({p.b, p.a, p.trigger, Phase::Exit, {}, {}});
            if (p.deliveredB) events.push_back({p.a, p.b, p.trigger, Phase::Exit, {}, {}});
            it = pairs_.erase(it);
            continue;
        }
        Phase phaseA = p.deliveredA ? Phase::Stay : Phase::Enter;
        Phase phaseB = p.deliveredB ? Phase::Stay : Phase::Enter;
        events.push_back({p.a, p.b, p.trigger, phaseA, p.contacts, p.relativeVelocity});
        events.push_back({p.b, p.a, p.trigger, phaseB, Flipped(p.contacts), -p.relativeVelocity});
        p.seen = false;
        ++it;
    }
    dispatching_ = true;
    for (const Pending& e : events) {
        // An earlier handler may have switched either side off.
        Collider* r = e.receiver.get();
        Collider* o = e.other.get();
        if (!r || !o) continue;
        if (e.phase != Phase::Exit) {
            if (!r->isActiveAndEnabled() || !o->isActiveAndEnabled()) continue;
            auto it = pairs_.find(r < o ? Key{r, o} : Key{o, r});
            if (it == pairs_.end()) continue; // removed by a handler; its exit is queued
            (it->second.a.get() == r ? it->second.deliveredA : it->second.deliveredB) = true;
        }
        Deliver(e);
    }
    dispatching_ = false;
    FlushPending();
}

void ContactTracker::Removed(Collider* c) {
    for (auto it = pairs_.begin(); it != pairs_.end();) {
        if (it->first.a != c && it->first.b != c) {
            ++it;
            continue;
        }
        Pair& p = it->second;
        bool aGone = it->first.a == c;
        // Only the side that stays hears about it.
        if (aGone && p.deliveredB) pending_.push_back({p.b, p.a, p.trigger, Phase::Exit, {}, {}});
        if (!aGone && p.deliveredA) pending_.push_back({p.a, p.b, p.trigger, Phase::Exit, {}, {}});
        it = pairs_.erase(it);
    }
    if (!dispatching_) FlushPending();
}

void ContactTracker::Clear() {
    pairs_.clear();
    pending_.clear();
}

void ContactTracker::FlushPending() {
    while (!pending_.empty()) {
        std::vector<Pending> batch;
        batch.swap(pending_);
        dispatching_ = true;
        for (const Pending& e : batch)
            if (e.receiver && e.other) Deliver(e);
        dispatching_ = false;
    }
}

void ContactTracker::Deliver(const Pending& e) {
    Collider& receiver = *e.receiver;
    Collider& other = *e.other;
    if (e.trigger) {
        ForEachReceiver(receiver, [&](Component& comp) {
            if (e.phase == Phase::Enter)
                comp.OnTriggerEnter(other);
            else if (e.phase == Phase::Stay)
                comp.OnTriggerStay(other);
            else
                comp.OnTriggerExit(other);
        });
        return;
    }
    Collision col;
    col.collider = e.other;
    col.gameObject = Ref<GameObject>(other.gameObject());
    col.rigidbody = other.attachedRigidbody();
    col.contacts = e.contacts;
    col.relativeVelocity = e.relativeVelocity;
    ForEachReceiver(receiver, [&](Component& comp) {
        if (e.phase == Phase::Enter)
            comp.OnCollisionEnter(col);
        else if (e.phase == Phase::Stay)
            comp.OnCollisionStay(col);
        else
            comp.OnCollisionExit(col);
    });
}

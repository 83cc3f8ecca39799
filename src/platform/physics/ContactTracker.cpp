/*
 * Collects the touching pairs reported for a physics step and turns them into enter, stay and exit
 * events. Observe files a pair under its two collider addresses and adds its points; Dispatch,
 * called once the step's pairs are in, lists the events before the first handler runs, since a
 * handler can lead to Removed and change the pair table. Exits queued by such removals wait in
 * pending_ until the running delivery is over. Dropped pairs and used events keep their contact
 * buffers for later steps.
 */
#include "platform/physics/ContactTracker.h"
#include "platform/core/GameObject.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"

namespace {
// The components that hear about a collider's contacts: those on its own
// object and, when it belongs to a body on another object, those there too.
// Handles are taken first, as a handler may add or remove components; a
// small inline buffer keeps the usual case off the heap.
template <class Fn> void ForEachReceiver(Collider& c, Fn&& fn) {
    GameObject* own = c.gameObject();
    if (!own || !own->activeInHierarchy()) return;
    constexpr size_t kInline = 32;
    Ref<Component> targets[kInline];
    std::vector<Ref<Component>> more;
    size_t n = 0;
    auto add = [&](Component* comp) {
        if (n < kInline)
            targets[n++] = Ref<Component>(comp);
        else
            more.emplace_back(comp);
    };
    for (auto& comp : own->components()) add(comp.get());
    if (Ref<Rigidbody> rb = c.attachedRigidbody(); rb && rb->gameObject() != own)
        for (auto& comp : rb->gameObject()->components()) add(comp.get());
    auto call = [&](const Ref<Component>& t) {
        // Tested again right before the call: an earlier handler in the same round may have
        // destroyed or disabled this component, and the handle then gives null or an inactive one.
        if (Component* comp = t.get(); comp && comp->isActiveAndEnabled()) fn(*comp);
    };
    for (size_t i = 0; i < n; ++i) call(targets[i]);
    for (const auto& t : more) call(t);
}
} // namespace

ContactTracker::ContactTracker() {
    constexpr size_t kPairs = 128, kContacts = 8;
    pairs_.reserve(kPairs);
    spareNodes_.reserve(kPairs);
    // Spare nodes are made by inserting placeholder keys (never read) and
    // taking the nodes out again.
    for (size_t i = 0; i < kPairs; ++i) {
        auto it = pairs_.emplace(Key{reinterpret_cast<Collider*>(i + 1), nullptr}, Pair{}).first;
        it->second.contacts.reserve(kContacts);
        spareNodes_.push_back(pairs_.extract(it));
    }
    // Two events for each pair, as both sides are told.
    events_.resize(2 * kPairs);
    for (Pending& e : events_) e.contacts.reserve(kContacts);
    pending_.reserve(kPairs);
    batch_.reserve(kPairs);
}

void ContactTracker::Observe(Collider* a, Collider* b, bool trigger,
                             const std::vector<ContactPoint>& contacts, Vector3 relVelA) {
    // The lower address comes first in the key, so (a, b) and (b, a) find the same pair. When the
    // arguments are swapped, the velocity and normals are negated below to keep them as seen from
    // the pair's own a.
    bool swap = b < a;
    Key k{swap ? b : a, swap ? a : b};
    auto it = pairs_.find(k);
    if (it == pairs_.end()) {
        if (spareNodes_.empty()) {
            it = pairs_.emplace(k, Pair{}).first;
        } else {
            Pairs::node_type node = std::move(spareNodes_.back());
            spareNodes_.pop_back();
            node.key() = k;
            // The contact buffer is taken out before the pair is reset and put back after, or the
            // reset would throw away its capacity.
            std::vector<ContactPoint> buffer = std::move(node.mapped().contacts);
            node.mapped() = Pair{};
            buffer.clear();
            node.mapped().contacts = std::move(buffer);
            it = pairs_.insert(std::move(node)).position;
        }
    }
    Pair& p = it->second;
    // True for a new or reset pair, so the handles and the trigger flag are set once and stay for
    // the pair's life.
    if (!p.a) {
        p.a = Ref<Collider>(k.a);
        p.b = Ref<Collider>(k.b);
        p.trigger = trigger;
    }
    // The first report in a step drops the last step's points. Further reports of the same pair in
    // that step add their points and leave the first relative velocity standing.
    if (!p.seen) {
        p.contacts.clear();
        p.relativeVelocity = swap ? -relVelA : relVelA;
    }
    p.seen = true;
    for (const ContactPoint& c : contacts)
        p.contacts.push_back(swap ? ContactPoint{c.point, -c.normal, c.separation} : c);
}

ContactTracker::Pending& ContactTracker::AddEvent(size_t& count, const Ref<Collider>& receiver,
                                                  const Ref<Collider>& other, bool trigger,
                                                  Phase phase) {
    // Growing the list may move its elements, so the returned reference holds only until the next
    // AddEvent; Dispatch fills ea completely before it asks for eb.
    if (count == events_.size()) events_.emplace_back();
    Pending& e = events_[count++];
    e.receiver = receiver;
    e.other = other;
    e.trigger = trigger;
    e.phase = phase;
    // Exit events keep this empty state: their handlers get no contacts and a zero relative
    // velocity.
    e.contacts.clear(); // keeps its capacity for the next step
    e.relativeVelocity = Vector3(0);
    return e;
}

void ContactTracker::Dispatch() {
    size_t count = 0;
    for (auto it = pairs_.begin(); it != pairs_.end();) {
        Pair& p = it->second;
        if (!p.seen) {
            if (p.deliveredA) AddEvent(count, p.b, p.a, p.trigger, Phase::Exit);
            if (p.deliveredB) AddEvent(count, p.a, p.b, p.trigger, Phase::Exit);
            it = Drop(it);
            continue;
        }
        // The phase depends on what this side has been given, not on the pair's age. A side whose
        // enter was skipped because a collider was inactive is offered Enter again next step, not
        // Stay.
        Pending& ea =
            AddEvent(count, p.a, p.b, p.trigger, p.deliveredA ? Phase::Stay : Phase::Enter);
        ea.contacts.assign(p.contacts.begin(), p.contacts.end());
        ea.relativeVelocity = p.relativeVelocity;
        Pending& eb =
            AddEvent(count, p.b, p.a, p.trigger, p.deliveredB ? Phase::Stay : Phase::Enter);
        eb.contacts.assign(p.contacts.begin(), p.contacts.end());
        for (auto& c : eb.contacts) c.normal = -c.normal;
        eb.relativeVelocity = -p.relativeVelocity;
        // Cleared for the next step: a pair that Observe does not mark again by then counts as
        // ended.
        p.seen = false;
        ++it;
    }
    dispatching_ = true;
    // Slots from count on may hold events of an earlier, busier step, so the loop stops at count
    // and not at the list's size.
    for (size_t i = 0; i < count; ++i) {
        Pending& e = events_[i];
        // An earlier handler may have switched either side off.
        Collider* r = e.receiver.get();
        Collider* o = e.other.get();
        if (!r || !o) continue;
        if (e.phase != Phase::Exit) {
            if (!r->isActiveAndEnabled() || !o->isActiveAndEnabled()) continue;
            // The pair is looked up afresh because handlers may have dropped it since the events
            // were listed. Its flag is set before the delivery, so if this handler makes the other
            // collider leave, Removed already sees that the receiver had its enter and queues the
            // exit.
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
        it = Drop(it);
    }
    // During a delivery the exits stay queued, and the loop that is running them, or the end of
    // Dispatch, sends them. Otherwise they go out before this call returns.
    if (!dispatching_) FlushPending();
}

ContactTracker::Pairs::iterator ContactTracker::Drop(Pairs::iterator it) {
    // The next position is taken first, since extracting the node makes its own iterator unusable
    // for the walk.
    auto next = std::next(it);
    spareNodes_.push_back(pairs_.extract(it));
    return next;
}

void ContactTracker::Clear() {
    pairs_.clear();
    pending_.clear();
}

void ContactTracker::FlushPending() {
    // Handlers may queue more exits while a batch runs. Those land in pending_, not in the list
    // being walked, and the loop goes round until none are left.
    while (!pending_.empty()) {
        batch_.swap(pending_); // both keep their capacity
        dispatching_ = true;
        for (Pending& e : batch_)
            if (e.receiver && e.other) Deliver(e);
        dispatching_ = false;
        batch_.clear();
    }
}

void ContactTracker::Deliver(Pending& e) {
    // Both handles must be live here; the two callers check them just before.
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
    col.contacts.swap(e.contacts); // lent for the delivery, then handed back
    col.relativeVelocity = e.relativeVelocity;
    ForEachReceiver(receiver, [&](Component& comp) {
        if (e.phase == Phase::Enter)
            comp.OnCollisionEnter(col);
        else if (e.phase == Phase::Stay)
            comp.OnCollisionStay(col);
        else
            comp.OnCollisionExit(col);
    });
    e.contacts.swap(col.contacts);
}

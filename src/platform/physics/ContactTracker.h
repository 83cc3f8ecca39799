#pragma once
#include "platform/physics/Collision.h"
#include <unordered_map>
#include <vector>

class Collider;

// Turns the touching pairs seen after each physics step into enter, stay and
// exit events and delivers them to both sides, outside the physics library.
// A collider that leaves (disabled, deactivated, destroyed) sends an exit to
// each partner that saw the enter.
class ContactTracker {
public:
    // Room for the pairs and events of a busy level, made with the world, so
    // the first steps and new contacts allocate nothing.
    ContactTracker();
    // Contacts as seen from `a`: normals point towards a.
    void Observe(Collider* a, Collider* b, bool trigger, const std::vector<ContactPoint>& contacts,
                 Vector3 relativeVelocityOfA);
    // Compares this step's pairs with the last step's and dispatches.
    void Dispatch();
    void Removed(Collider* c);
    // Drops all state without events (the world is going away).
    void Clear();
    size_t pairCount() const { return pairs_.size(); }

private:
    struct Key {
        Collider* a;
        Collider* b;
        bool operator==(const Key&) const = default;
    };
    struct KeyHash {
        size_t operator()(const Key& k) const {
            return std::hash<const void*>()(k.a) * 31 ^ std::hash<const void*>()(k.b);
        }
    };
    struct Pair {
        Ref<Collider> a, b;
        bool trigger = false;
        bool seen = false;       // observed this step
        bool deliveredA = false; // a has had its enter
        bool deliveredB = false;
        std::vector<ContactPoint> contacts; // seen from a
        Vector3 relativeVelocity{0, 0, 0};  // of a
    };
    enum class Phase { Enter, Stay, Exit };
    struct Pending {
        Ref<Collider> receiver, other;
        bool trigger;
        Phase phase;
        std::vector<ContactPoint> contacts; // seen from the receiver
        Vector3 relativeVelocity;
    };
    // The next slot of events_, reused from earlier steps.
    Pending& AddEvent(size_t& count, const Ref<Collider>& receiver, const Ref<Collider>& other,
                      bool trigger, Phase phase);
    void Deliver(Pending& e);
    void FlushPending();

    using Pairs = std::unordered_map<Key, Pair, KeyHash>;
    // Removes a pair, keeping its node (and contact buffer) for a new pair.
    Pairs::iterator Drop(Pairs::iterator it);

    Pairs pairs_;
    std::vector<Pairs::node_type> spareNodes_;
    std::vector<Pending> events_; // this step's, kept between steps for their buffers
    std::vector<Pending> pending_, batch_;
    bool dispatching_ = false;
};

#include "platform/physics/PhysicsWorld.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/physics/BulletConvert.h"
#include "platform/physics/Collider.h"
#include "platform/physics/ContactTracker.h"
#include "platform/physics/MovingGrid.h"
#include "platform/physics/PhysicsAccess.h"
#include "platform/physics/PhysicsEntry.h"
#include "platform/physics/PhysicsShape.h"
#include "platform/physics/Rigidbody.h"
#include <BulletCollision/BroadphaseCollision/btDbvtBroadphase.h>
#include <BulletCollision/CollisionDispatch/btGhostObject.h>
#include <BulletCollision/NarrowPhaseCollision/btRaycastCallback.h>
#include <algorithm>
#include <btBulletDynamicsCommon.h>
#include <limits>

namespace {
// Contacts closer than this count as touching.
constexpr float kTouching = 0.01f;

btTransform Offset(const PhysicsShape& s) {
    return btTransform(btQuaternion::getIdentity(), Bt(s.offset()));
}

bool Moved(Vector3 a, Vector3 b, Quaternion qa, Quaternion qb) {
    // The absolute value is needed because q and -q are the same rotation. The limits ignore
    // rounding noise, which would otherwise count as a move: about 0.00001 units, or a turn of
    // about a thousandth of a radian.
    return glm::length(a - b) > 1e-5f || std::fabs(glm::dot(qa, qb)) < 1.f - 1e-7f;
}
} // namespace

namespace {
PhysicsEntry* EntryOf(const btCollisionObject* o) {
    return static_cast<PhysicsEntry*>(o->getUserPointer());
}

// The broadphase keeps only pairs that matter, besides the layer matrix.
struct PairFilter : btOverlapFilterCallback {
    bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override {
        // Both sides must accept the other's layer.
        if (!(p0->m_collisionFilterGroup & p1->m_collisionFilterMask) ||
            !(p1->m_collisionFilterGroup & p0->m_collisionFilterMask))
            return false;
        auto* a = EntryOf(static_cast<const btCollisionObject*>(p0->m_clientObject));
        auto* b = EntryOf(static_cast<const btCollisionObject*>(p1->m_clientObject));
        // Objects without an entry are not judged here and keep their pairs.
        return !a || !b || PhysicsEntry::PairMatters(*a, *b);
    }
};

// Trigger pairs stay in the broadphase (the volumes' overlap lists) but the
// step builds no contacts for them: their overlaps are tested after it.
void NearCallback(btBroadphasePair& pair, btCollisionDispatcher& dispatcher,
                  const btDispatcherInfo& info) {
    for (btBroadphaseProxy* p : {pair.m_pProxy0, pair.m_pProxy1}) {
        auto* e = EntryOf(static_cast<const btCollisionObject*>(p->m_clientObject));
        if (e && e->type == PhysicsEntry::Type::Trigger) return;
    }
    btCollisionDispatcher::defaultNearCallback(pair, dispatcher, info);
}
} // namespace

struct PhysicsWorld::Impl {
    btDefaultCollisionConfiguration config;
    btCollisionDispatcher dispatcher{&config};
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &config};
    btGhostPairCallback ghostCallback;
    PairFilter pairFilter;
    std::vector<std::unique_ptr<PhysicsEntry>> entries;
    ContactTracker tracker;
    // Added in enable steps, built at the next step or query, so fields set
    // right after AddComponent count.
    std::vector<Ref<Rigidbody>> pendingBodies;
    std::vector<Ref<Collider>> pendingColliders;
    // Buffers reused by Flush, AddBody, RemoveBody and RebuildBody.
    std::vector<Ref<Rigidbody>> flushBodies;
    std::vector<Ref<Collider>> flushColliders;
    bool flushing = false;
    size_t reserved = 0; // records made ahead for pooled copies
    std::vector<Collider*> found, orphans, bodyColliders;
    Scene* scene = nullptr;
    uint64_t steps = 0;
    uint64_t poseVersions = 0;
    static constexpr size_t kTriggerTouchRoom = 8;
    // Reused by GatherTriggers.
    std::vector<TriggerTouch> freshTouches;
    std::vector<int> touchedChildren;
    unsigned settings = ~0u;
    // Ray probes: moving objects by the grid, the others by the library's
    // tree, and only when one of them is on a layer the probe looks for.
    MovingGrid moving;
    std::array<int, 32> fixedOnLayer{};
    uint32_t fixedLayers = 0; // the layers with a count above 0
    btAlignedObjectArray<const btDbvtNode*> treeStack;
    // kBelowWorld under the bottom of the lowest fixed collider so far: a
    // simulated body below it has fallen out of the world and is removed.
    // Without fixed colliders there is no world to fall out of.
    static constexpr float kBelowWorld = 100.f;
    float fallLimit = -std::numeric_limits<float>::infinity();
    bool hasFloor = false;
    // Fixed objects added since the broadphase tree was last rebuilt, and the
    // step they settle into its fixed set (the library moves them there a
    // couple of steps after they arrive).
    static constexpr size_t kRetreeBatch = 256;
    size_t fixedAdded = 0;
    uint64_t retreeAt = 0;
    std::vector<Ref<GameObject>> fallen;

    Impl() {
        // Room for the first steps' contacts and trigger touches.
        groups.resize(16);
        for (ContactGroup& g : groups) g.contacts.reserve(8);
        freshTouches.reserve(32);
        touchedChildren.reserve(16);
        PhysicsAccess::PrepareRayBatches();
        broadphase.getOverlappingPairCache()->setInternalGhostPairCallback(&ghostCallback);
        broadphase.getOverlappingPairCache()->setOverlapFilterCallback(&pairFilter);
        dispatcher.setNearCallback(NearCallback);
        // A moving object's broadphase bounds reach half its size ahead along
        // its motion, so a car is re-sorted about once in ten steps, not
        // every one or two; pairs that are not touching are sorted out by the
        // exact tests (and the layer matrix keeps most of them out).
        broadphase.m_prediction = 1.f;
        // The library re-sorts a share of the fixed tree every step for a
        // hundred steps after anything comes to rest in it (a car stopping at
        // a signal), a cost that grows with the level's fixed colliders (a
        // waypoint trigger per road point): instead the tree is rebuilt once
        // after a large batch of them (a scene build) and is otherwise left as
        // the insertions made it.
        broadphase.m_fupdates = 0;
        world.setForceUpdateAllAabbs(false);
        world.setGravity(Bt(Physics::gravity()));
    }
    // The scene frees its components (whose disable steps empty this list)
    // before its systems, so nothing here points at a live component.
    ~Impl() {
        tracker.Clear();
        for (auto& e : entries) world.removeCollisionObject(e->object.get());
    }

    // Removal and re-homing only matter while the scene runs; a scene being
    // torn down just lets go.
    bool Live() const { return Engine::Exists() && Engine::Get().activeScene() == scene; }

    void Flush() {
        if (pendingBodies.empty() && pendingColliders.empty()) return;
        // The batches swap buffers with the pending lists; a flush inside a
        // flush gets buffers of its own.
        std::vector<Ref<Rigidbody>> nestedBodies;
        std::vector<Ref<Collider>> nestedColliders;
        const bool outer = !flushing;
        auto& bodies = outer ? flushBodies : nestedBodies;
        auto& colliders = outer ? flushColliders : nestedColliders;
        flushing = true;
        bodies.swap(pendingBodies);
        colliders.swap(pendingColliders);
        for (auto& rb : bodies)
            if (rb && rb->isActiveAndEnabled()) AddBody(*rb);
        for (auto& c : colliders)
            if (c && c->isActiveAndEnabled()) AddCollider(*c);
        // Put to sleep before it was in the world: asleep now, with its shapes.
        for (auto& rb : bodies)
            if (rb && rb->entry_ && rb->sleepOnAdd_) {
                rb->sleepOnAdd_ = false;
                rb->Sleep();
            }
        bodies.clear();
        colliders.clear();
        if (outer) flushing = false;
    }

    static int Group(int layer) { return int(LayerMask::Layer(layer).value); }
    static int Mask(int layer) { return int(Physics::CollisionMaskOf(layer).value); }

    // A record of `type`: the component's spare one when it has that type
    // (library object, compound, shapes and buffers kept), else a new one.
    PhysicsEntry* NewEntry(PhysicsEntry::Type type,
                           std::unique_ptr<PhysicsEntry>* spare = nullptr) {
        std::unique_ptr<PhysicsEntry> e;
        if (spare && *spare && (*spare)->type == type) {
            e = std::move(*spare);
            Refresh(*e);
        } else {
            e = std::make_unique<PhysicsEntry>();
        }
        e->type = type;
        e->index = entries.size();
        entries.push_back(std::move(e));
        return entries.back().get();
    }
    // Out of the world and the list, handed to the caller (a component keeps
    // it as its spare).
    std::unique_ptr<PhysicsEntry> TakeOut(PhysicsEntry* e) {
        size_t i = e->index;
        if (e->object && e->object->getBroadphaseHandle()) RemoveObject(e);
        std::swap(entries[i], entries.back());
        entries[i]->index = i;
        std::unique_ptr<PhysicsEntry> out = std::move(entries.back());
        entries.pop_back();
        return out;
    }
    void DeleteEntry(PhysicsEntry* e) { TakeOut(e); }

    // A record as new, keeping the parts that own memory.
    static void Refresh(PhysicsEntry& e) {
        auto object = std::move(e.object);
        auto compound = std::move(e.compound);
        auto shapes = std::move(e.shapes);
        auto spareShapes = std::move(e.spareShapes);
        auto colliders = std::move(e.colliders);
        auto attachments = std::move(e.attachments);
        auto touches = std::move(e.touches);
        e.~PhysicsEntry();
        new (&e) PhysicsEntry();
        colliders.clear();
        attachments.clear();
        touches.clear();
        e.object = std::move(object);
        e.compound = std::move(compound);
        e.shapes = std::move(shapes);
        e.spareShapes = std::move(spareShapes);
        e.colliders = std::move(colliders);
        e.attachments = std::move(attachments);
        e.touches = std::move(touches);
    }
    // A new library object of type T in `p`, in the old one's memory if any.
    template <class T, class Base, class... A>
    static void Remake(std::unique_ptr<Base>& p, A&&... args) {
        if (!p) {
            p = std::make_unique<T>(std::forward<A>(args)...);
            return;
        }
        T* t = static_cast<T*>(p.get());
        t->~T();
        new (t) T(std::forward<A>(args)...);
    }
    // A shape `e` built before from the same inputs, taken from it; else a
    // new build.
    static std::unique_ptr<PhysicsShape> ShapeFor(PhysicsEntry* e, const Collider& c, Vector3 scale,
                                                  bool dynamic) {
        if (e)
            for (auto* list : {&e->shapes, &e->spareShapes})
                for (auto& s : *list)
                    if (s && s->Fits(c, scale)) return std::move(s);
        return PhysicsShape::Build(c, scale, dynamic);
    }
    // A body keeps a bounded number of shapes no collider took, the newest,
    // with room for its shapes to join them at its next rebuild (so one in
    // play, a body turned kinematic say, does not grow the list).
    static void TrimSpareShapes(PhysicsEntry& e) {
        constexpr size_t kMaxSpare = 32;
        std::erase(e.spareShapes, nullptr);
        if (e.spareShapes.size() > kMaxSpare)
            e.spareShapes.erase(e.spareShapes.begin(),
                                e.spareShapes.end() - std::ptrdiff_t(kMaxSpare));
        e.spareShapes.reserve(e.spareShapes.size() + e.shapes.size());
    }
    // Records made ahead for a resting copy, as AddSingle and AddBody will
    // want them: its objects are inactive, so bodies are found by their
    // enabled flags and the colliders below by their objects' own activity.
    static Rigidbody* FutureBody(const Collider& c) {
        for (const GameObject* g = c.gameObject(); g; g = g->parent())
            for (auto& comp : g->components())
                if (auto* rb = dynamic_cast<Rigidbody*>(comp.get()); rb && rb->enabled()) return rb;
        return nullptr;
    }
    static void FutureCollidersBelow(GameObject& g, std::vector<Collider*>& out) {
        if (!g.activeSelf()) return;
        for (auto& comp : g.components())
            if (auto* c = dynamic_cast<Collider*>(comp.get()); c && c->enabled()) out.push_back(c);
        for (int i = 0; i < g.childCount(); ++i) FutureCollidersBelow(*g.GetChild(i), out);
    }
    // A record made ahead holding `colliders`: the lists its spawn or
    // removal goes through get room for it too (all made-ahead copies
    // queued at once), so neither grows a list in play.
    void NoteReserved(size_t colliders = 1) {
        ++reserved;
        if (entries.capacity() < entries.size() + reserved)
            entries.reserve(2 * (entries.size() + reserved));
        auto room = [this](auto& list) {
            if (list.capacity() < reserved) list.reserve(2 * reserved);
        };
        room(pendingBodies);
        room(pendingColliders);
        room(flushBodies);
        room(flushColliders);
        if (orphans.capacity() < colliders) orphans.reserve(colliders);
    }
    void ReserveSingle(Collider& c) {
        // Body colliders too: a removed body leaves its colliders static.
        if (c.spare_) return;
        auto shape = PhysicsShape::Build(c, c.transform().lossyScale(), false);
        if (!shape) return;
        auto e = std::make_unique<PhysicsEntry>();
        e->type = c.isTrigger ? PhysicsEntry::Type::Trigger : PhysicsEntry::Type::Static;
        if (c.isTrigger)
            e->object = std::make_unique<btGhostObject>();
        else
            e->object = std::make_unique<btCollisionObject>();
        e->shapes.push_back(std::move(shape));
        e->colliders.reserve(1);
        if (c.isTrigger) e->touches.reserve(kTriggerTouchRoom);
        c.spare_ = std::move(e);
        NoteReserved();
    }
    void ReserveBody(Rigidbody& rb) {
        if (rb.spare_) return;
        auto e = std::make_unique<PhysicsEntry>();
        e->type = PhysicsEntry::Type::Body;
        e->compound = std::make_unique<btCompoundShape>();
        btRigidBody::btRigidBodyConstructionInfo info(rb.mass, nullptr, e->compound.get());
        e->object = std::make_unique<btRigidBody>(info);
        found.clear();
        FutureCollidersBelow(*rb.gameObject(), found);
        for (Collider* c : found)
            if (!c->isTrigger && FutureBody(*c) == &rb)
                if (auto s = PhysicsShape::Build(*c, c->transform().lossyScale(), !rb.isKinematic))
                    e->spareShapes.push_back(std::move(s));
        e->colliders.reserve(e->spareShapes.size());
        e->shapes.reserve(e->spareShapes.size());
        e->attachments.reserve(2);
        const size_t colliders = found.size();
        found.clear();
        rb.spare_ = std::move(e);
        NoteReserved(colliders);
    }

    static void CollidersBelow(GameObject& g, std::vector<Collider*>& out) {
        if (!g.activeInHierarchy()) return;
        for (auto& comp : g.components())
            if (auto* c = dynamic_cast<Collider*>(comp.get())) out.push_back(c);
        for (int i = 0; i < g.childCount(); ++i) CollidersBelow(*g.GetChild(i), out);
    }

    // Finds the nearest body at or above the collider's object. One without an entry is passed
    // over, so a body not yet built, or being removed, does not count.
    static Rigidbody* BodyFor(const Collider& c) {
        for (GameObject* g = c.gameObject(); g; g = g->parent())
            for (auto& comp : g->components())
                if (auto* rb = dynamic_cast<Rigidbody*>(comp.get()); rb && rb->entry_) return rb;
        return nullptr;
    }

    void PoseChanged(PhysicsEntry* e) { e->poseVersion = ++poseVersions; }

    void AddObject(PhysicsEntry* e) {
        PoseChanged(e);
        e->layer = e->layerOwner->layer;
        e->CountColliderLayers();
        moving.MembersChanged();
        if (!MovingGrid::Moves(*e)) {
            e->fixedLayer = e->layer & 31;
            ++fixedOnLayer[size_t(e->fixedLayer)];
            fixedLayers |= 1u << e->fixedLayer;
            ++fixedAdded;
            retreeAt = steps + 3;
        }
        if (btRigidBody* b = e->body())
            world.addRigidBody(b, Group(e->layer), Mask(e->layer));
        else
            world.addCollisionObject(e->object.get(), Group(e->layer), Mask(e->layer));
        TouchBounds(e);
    }
    void RemoveObject(PhysicsEntry* e) {
        TouchBounds(e);
        moving.Forget(*e);
        moving.MembersChanged();
        if (e->fixedLayer >= 0 && --fixedOnLayer[size_t(e->fixedLayer)] == 0)
            fixedLayers &= ~(1u << e->fixedLayer);
        e->fixedLayer = -1;
        if (btRigidBody* b = e->body())
            world.removeRigidBody(b);
        else
            world.removeCollisionObject(e->object.get());
    }

    // The object's broadphase bounds count as changed for motion marks.
    void TouchBounds(const PhysicsEntry* e) {
        if (const btBroadphaseProxy* p = e->object ? e->object->getBroadphaseHandle() : nullptr)
            moving.Touch(Gl(p->m_aabbMin), Gl(p->m_aabbMax));
    }

    // Static or trigger pose: the collider object's pose and the shape offset.
    static btTransform SingleTransform(const PhysicsEntry& e) {
        // The scale is already in the shape and its offset, so position and rotation suffice. An
        // unrotated collider at (10,0,0) with centre (0,1,0) and scale 2 has its shape at
        // (10,2,0).
        Transform& t = e.colliders[0]->transform();
        return Bt(t.position(), t.rotation()) * Offset(*e.shapes[0]);
    }

    void AddSingle(Collider& c, bool trigger) {
        const auto type = trigger ? PhysicsEntry::Type::Trigger : PhysicsEntry::Type::Static;
        const bool spare = c.spare_ && c.spare_->type == type;
        auto shape =
            ShapeFor(spare ? c.spare_.get() : nullptr, c, c.transform().lossyScale(), false);
        if (!shape) return;
        PhysicsEntry* e = NewEntry(type, &c.spare_);
        e->shapes.clear();
        e->colliders.push_back(&c);
        e->single = &c.transform();
        e->layerOwner = c.gameObject();
        e->rigidbody = trigger ? BodyFor(c) : nullptr;
        // Room for what a trigger commonly touches at once, given as it
        // enters the world rather than on its first touches.
        if (trigger && e->touches.capacity() < kTriggerTouchRoom)
            e->touches.reserve(kTriggerTouchRoom);
        if (trigger)
            Remake<btGhostObject>(e->object);
        else
            Remake<btCollisionObject>(e->object);
        e->object->setCollisionShape(shape->shape());
        e->shapes.push_back(std::move(shape));
        int flags = trigger ? btCollisionObject::CF_NO_CONTACT_RESPONSE : 0;
        if (!e->rigidbody) flags |= btCollisionObject::CF_STATIC_OBJECT;
        e->object->setCollisionFlags(flags);
        e->object->setFriction(c.friction);
        e->object->setRestitution(c.bounciness);
        e->object->setUserPointer(e);
        // Never simulated: SyncSingle updates its bounds when it moves, so the
        // step's own pass over active objects leaves it out.
        e->object->forceActivationState(ISLAND_SLEEPING);
        e->object->setWorldTransform(SingleTransform(*e));
        e->lastPos = c.transform().position();
        e->lastRot = c.transform().rotation();
        c.entry_ = e;
        AddObject(e);
        if (!trigger && !e->rigidbody)
            if (const btBroadphaseProxy* p = e->object->getBroadphaseHandle()) {
                const float limit = float(p->m_aabbMin.y()) - kBelowWorld;
                fallLimit = hasFloor ? std::min(fallLimit, limit) : limit;
                hasFloor = true;
            }
    }

    // A trigger gets its own object even below a body. A solid collider joins the nearest built
    // body, or becomes a static object when there is none.
    void AddCollider(Collider& c) {
        if (c.entry_) return;
        if (c.isTrigger) return AddSingle(c, true);
        if (Rigidbody* rb = BodyFor(c)) {
            // Listed first and built second: RebuildBody makes the compound from this list.
            rb->entry_->colliders.push_back(&c);
            c.entry_ = rb->entry_;
            RebuildBody(rb->entry_);
            return;
        }
        AddSingle(c, false);
    }

    void RemoveCollider(Collider& c) {
        PhysicsEntry* e = c.entry_;
        if (!e) return;
        bool live = Live();
        if (live) tracker.Removed(&c);
        c.entry_ = nullptr;
        if (e->type == PhysicsEntry::Type::Body) {
            std::erase(e->colliders, &c);
            if (live) RebuildBody(e);
            return;
        }
        c.spare_ = TakeOut(e);
    }

    void AddBody(Rigidbody& rb) {
        if (rb.entry_) return;
        PhysicsEntry* e = NewEntry(PhysicsEntry::Type::Body, &rb.spare_);
        e->rigidbody = &rb;
        e->layerOwner = rb.gameObject();
        Remake<btCompoundShape>(e->compound);
        btRigidBody::btRigidBodyConstructionInfo info(rb.mass, nullptr, e->compound.get());
        Remake<btRigidBody>(e->object, info);
        e->object->setUserPointer(e);
        e->attachments.reserve(2); // wheels attach in a later step
        rb.entry_ = e;
        // Take over the colliders below that now belong to this body.
        found.clear();
        CollidersBelow(*rb.gameObject(), found);
        for (Collider* c : found) {
            if (!c->entry_ || BodyFor(*c) != &rb) continue;
            if (c->isTrigger) {
                RehomeTrigger(c->entry_, &rb);
                continue;
            }
            if (c->entry_->type == PhysicsEntry::Type::Body) {
                PhysicsEntry* old = c->entry_;
                std::erase(old->colliders, c);
                RebuildBody(old);
            } else {
                c->spare_ = TakeOut(c->entry_);
            }
            e->colliders.push_back(c);
            c->entry_ = e;
        }
        found.clear();
        RebuildBody(e);
    }

    void RemoveBody(Rigidbody& rb) {
        PhysicsEntry* e = rb.entry_;
        if (!e) return;
        for (BodyAttachment* a : e->attachments) a->BodyRemoved();
        e->attachments.clear();
        orphans.assign(e->colliders.begin(), e->colliders.end());
        for (Collider* c : orphans) c->entry_ = nullptr;
        rb.entry_ = nullptr;
        rb.spare_ = TakeOut(e);
        if (!Live()) return;
        for (auto& te : entries)
            if (te->type == PhysicsEntry::Type::Trigger && te->rigidbody == &rb)
                RehomeTrigger(te.get(), BodyFor(*te->colliders[0]));
        // Colliders going with the body (its object destroyed or deactivated)
        // leave the world with it rather than staying on as static ones.
        for (Collider* c : orphans)
            if (c->isActiveAndEnabled())
                AddCollider(*c);
            else
                tracker.Removed(c);
    }

    // A trigger's body decides which pairs it keeps, so it is re-added.
    void RehomeTrigger(PhysicsEntry* e, Rigidbody* rb) {
        e->rigidbody = rb;
        RemoveObject(e);
        AddObject(e);
    }

    // Builds the compound from the body's colliders and applies the body's
    // settings; the library body object itself is kept.
    void RebuildBody(PhysicsEntry* e) {
        btRigidBody* b = e->body();
        Rigidbody& rb = *e->rigidbody;
        if (b->getBroadphaseHandle()) world.removeRigidBody(b);
        Transform& t = rb.transform();
        e->customCom = rb.useCustomCenterOfMass;
        e->com = rb.useCustomCenterOfMass ? rb.centerOfMass : Vector3(0);
        Vector3 objPos = t.position();
        Quaternion objRot = t.rotation();
        btTransform bodyPose = Bt(objPos + objRot * e->com, objRot);
        btTransform toBody = bodyPose.inverse();

        // The compound anew in its own memory; shapes whose inputs did not
        // change are kept.
        Remake<btCompoundShape>(e->compound);
        // Its shapes go to the spares, and each collider takes its own back.
        for (auto& s : e->shapes)
            if (s) e->spareShapes.push_back(std::move(s));
        e->shapes.clear();
        auto& kept = bodyColliders;
        kept.clear();
        bool dynamic = !rb.isKinematic;
        for (Collider* c : e->colliders) {
            auto s = ShapeFor(e, *c, c->transform().lossyScale(), dynamic);
            if (!s) continue;
            Transform& ct = c->transform();
            e->compound->addChildShape(toBody * Bt(ct.position(), ct.rotation()) * Offset(*s),
                                       s->shape());
            e->shapes.push_back(std::move(s));
            kept.push_back(c);
        }
        for (Collider* c : e->colliders)
            if (std::find(kept.begin(), kept.end(), c) == kept.end()) c->entry_ = nullptr;
        b->setCollisionShape(e->compound.get());
        e->colliders.assign(kept.begin(), kept.end());
        kept.clear();
        TrimSpareShapes(*e);

        e->mass = rb.mass;
        // Kinematic before and asleep in the library: it was resting (see Doze).
        const bool dozing = e->kinematic && b->getActivationState() == ISLAND_SLEEPING;
        e->kinematic = rb.isKinematic;
        e->gravity = rb.useGravity;
        e->constraints = rb.constraints;
        float m = rb.isKinematic ? 0.f : std::max(rb.mass, 1e-4f);
        btVector3 inertia(0, 0, 0);
        if (m > 0.f) {
            if (e->compound->getNumChildShapes() > 0)
                e->compound->calculateLocalInertia(m, inertia);
            else
                inertia.setValue(m, m, m);
        }
        b->clearForces();
        b->setMassProps(m, inertia);
        b->updateInertiaTensor();
        int flags = b->getCollisionFlags() & ~btCollisionObject::CF_KINEMATIC_OBJECT;
        if (rb.isKinematic) {
            flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
            b->setActivationState(DISABLE_DEACTIVATION);
            b->setLinearVelocity(btVector3(0, 0, 0));
            b->setAngularVelocity(btVector3(0, 0, 0));
        } else if (b->getActivationState() == DISABLE_DEACTIVATION || dozing) {
            b->forceActivationState(ACTIVE_TAG);
        }
        b->setCollisionFlags(flags);
        b->setFlags(b->getFlags() | BT_DISABLE_WORLD_GRAVITY);
        b->setGravity(rb.useGravity && !rb.isKinematic ? Bt(Physics::gravity())
                                                       : btVector3(0, 0, 0));
        b->setDamping(0.f, 0.f);
        float v = std::sqrt(2.f * std::max(rb.sleepThreshold, 0.f));
        b->setSleepingThresholds(v, v);
        int k = rb.constraints;
        b->setLinearFactor(btVector3(k & FreezePositionX ? 0.f : 1.f,
                                     k & FreezePositionY ? 0.f : 1.f,
                                     k & FreezePositionZ ? 0.f : 1.f));
        b->setAngularFactor(btVector3(k & FreezeRotationX ? 0.f : 1.f,
                                      k & FreezeRotationY ? 0.f : 1.f,
                                      k & FreezeRotationZ ? 0.f : 1.f));
        if (!e->colliders.empty()) {
            b->setFriction(e->colliders[0]->friction);
            b->setRestitution(e->colliders[0]->bounciness);
        }
        b->setWorldTransform(bodyPose);
        b->setInterpolationWorldTransform(bodyPose);
        e->SetPose(objPos, objRot);
        AddObject(e);
        b->activate(true);
    }

    // Swaps the shape of a static or trigger object in place. If the collider no longer describes
    // a shape, the whole entry is removed, and e is then gone.
    void RebuildSingle(PhysicsEntry* e) {
        Collider& c = *e->colliders[0];
        auto shape = PhysicsShape::Build(c, c.transform().lossyScale(), false);
        if (!shape) return RemoveCollider(c);
        RemoveObject(e);
        // The object takes the new shape before the next line frees the old one.
        e->object->setCollisionShape(shape->shape());
        e->shapes[0] = std::move(shape);
        e->object->setWorldTransform(SingleTransform(*e));
        AddObject(e);
    }

    void RetreeAfterBatch() {
        if (fixedAdded < kRetreeBatch || steps < retreeAt) return;
        broadphase.optimize();
        fixedAdded = 0;
    }

    // Transforms and settings into the library, before a step.
    void SyncIn(float dt) {
        bool settingsChanged = settings != Physics::settingsVersion();
        if (settingsChanged) {
            settings = Physics::settingsVersion();
            world.setGravity(Bt(Physics::gravity()));
        }
        for (size_t i = 0; i < entries.size(); ++i) {
            PhysicsEntry* e = entries[i].get();
            if (settingsChanged || e->layer != e->layerOwner->layer) {
                RemoveObject(e);
                AddObject(e);
                if (btRigidBody* b = e->body(); b && !e->kinematic)
                    b->setGravity(e->gravity ? Bt(Physics::gravity()) : btVector3(0, 0, 0));
            }
            if (e->type == PhysicsEntry::Type::Body) {
                if (!StillResting(e))
                    SyncBodyIn(e, dt);
                else
                    Doze(e);
            } else if (PhysicsEntry* host = e->rigidbody ? e->rigidbody->entry_ : nullptr;
                       !host || !StillResting(host)) {
                SyncSingle(e);
            }
        }
    }
    // A kinematic body put to sleep, and the triggers riding on it, are not
    // checked further while the body's own pose stays (looked at once per
    // sync); moved, it wakes.
    bool StillResting(PhysicsEntry* body) {
        if (!body->resting) return false;
        if (body->restSeen == steps + 1) return true;
        // The pose a look found still, unchanged since, is still.
        const Transform& t = body->rigidbody->transform();
        const uint64_t stamp = t.PoseStamp();
        if (stamp != body->seenStamp) {
            Vector3 p;
            Quaternion q;
            t.GetPositionAndRotation(p, q);
            if (Moved(p, body->lastPos, q, body->lastRot)) {
                body->resting = false;
                return false;
            }
            body->seenStamp = stamp;
        }
        body->restSeen = steps + 1;
        return true;
    }

    // A resting kinematic body sleeps in the library too (no bounds update or
    // motion save in the step), once it stood still through a step: its
    // velocity is then 0 as an awake one's would be. Not while it has a
    // contact record with a simulated body: awake, it keeps that one awake.
    void Doze(PhysicsEntry* e) const {
        btRigidBody* b = e->body();
        if (!e->kinematic || b->getActivationState() == ISLAND_SLEEPING) return;
        if (e->nearSimulated == steps) return;
        if (!b->getLinearVelocity().isZero() || !b->getAngularVelocity().isZero()) return;
        b->forceActivationState(ISLAND_SLEEPING);
    }
    // A step left a contact record between a kinematic and a simulated body:
    // the kinematic one is kept awake in the library (woken if it slept).
    void NoteNearSimulated(PhysicsEntry* kin, const PhysicsEntry* other) const {
        if (kin->type != PhysicsEntry::Type::Body || !kin->kinematic ||
            other->type != PhysicsEntry::Type::Body || other->kinematic)
            return;
        kin->nearSimulated = steps;
        if (btRigidBody* b = kin->body(); b->getActivationState() == ISLAND_SLEEPING)
            b->forceActivationState(DISABLE_DEACTIVATION);
    }

    void SyncSingle(PhysicsEntry* e) {
        const Transform& t = *e->single;
        // Unchanged since the last look: what that look decided stands.
        const uint64_t stamp = t.PoseStamp();
        if (stamp == e->seenStamp) return;
        e->seenStamp = stamp;
        Vector3 p;
        Quaternion q;
        t.GetPositionAndRotation(p, q);
        if (!Moved(p, e->lastPos, q, e->lastRot)) return;
        e->lastPos = p;
        e->lastRot = q;
        // The grid notes a moving object's bounds itself; a fixed one that
        // moves marks where it was and where it is.
        const bool fixed = !MovingGrid::Moves(*e);
        if (fixed) TouchBounds(e);
        e->object->setWorldTransform(Bt(p, q) * Offset(*e->shapes[0]));
        world.updateSingleAabb(e->object.get());
        if (fixed) TouchBounds(e);
        moving.Invalidate();
        PoseChanged(e);
    }

    void SyncBodyIn(PhysicsEntry* e, float dt) {
        Rigidbody& rb = *e->rigidbody;
        e->NoteColliderLayers(); // its parts may sit on other layers than its own
        if (rb.mass != e->mass || rb.isKinematic != e->kinematic || rb.useGravity != e->gravity ||
            rb.constraints != e->constraints || rb.useCustomCenterOfMass != e->customCom ||
            (rb.useCustomCenterOfMass && rb.centerOfMass != e->com))
            RebuildBody(e);
        btRigidBody* b = e->body();
        // Out of its rest (see Doze): awake in the library again before its
        // pose is set, so the step derives its velocity from the move.
        if (e->kinematic && b->getActivationState() == ISLAND_SLEEPING)
            b->forceActivationState(DISABLE_DEACTIVATION);
        Vector3 p;
        Quaternion q;
        rb.transform().GetPositionAndRotation(p, q);
        if (Moved(p, e->lastPos, q, e->lastRot)) {
            btTransform pose = Bt(p + q * e->com, q);
            b->setWorldTransform(pose);
            // A kinematic body keeps its previous pose there, so the library
            // derives its velocity from the move; a dynamic one is teleported.
            if (!e->kinematic) b->setInterpolationWorldTransform(pose);
            // Woken, it gets its bounds in the step that follows.
            b->activate(true);
            e->SetPose(p, q); // a jump, not a motion to smooth
            PoseChanged(e);
        }
        if (e->kinematic) {
            e->prevVelocity = Vector3(0);
            return;
        }
        // The game's drag: a fraction of the velocity is kept each step.
        if (rb.drag > 0.f)
            b->setLinearVelocity(b->getLinearVelocity() * (1.f / (1.f + dt * rb.drag)));
        if (rb.angularDrag > 0.f)
            b->setAngularVelocity(b->getAngularVelocity() * (1.f / (1.f + dt * rb.angularDrag)));
        e->prevVelocity = Gl(b->getLinearVelocity());
        for (size_t i = 0; i < e->attachments.size(); ++i) e->attachments[i]->PreStep(dt);
    }

    // Dynamic bodies write their transforms; triggers riding on them follow.
    void SyncOut() {
        for (auto& ep : entries) {
            PhysicsEntry* e = ep.get();
            if (e->type != PhysicsEntry::Type::Body || e->kinematic) continue;
            btRigidBody* b = e->body();
            e->prevPos = e->currPos;
            e->prevRot = e->currRot;
            PoseChanged(e); // the step may have moved it, even into sleep
            if (!b->isActive()) continue;
            const btTransform& pose = b->getWorldTransform();
            Quaternion q = Gl(pose.getRotation());
            Transform& t = e->rigidbody->transform();
            t.SetRotation(q);
            t.SetPosition(Gl(pose.getOrigin()) - q * e->com);
            e->lastPos = e->currPos = t.position();
            e->lastRot = e->currRot = t.rotation();
            if (e->currPos.y < fallLimit) fallen.emplace_back(e->rigidbody->gameObject());
        }
        RemoveFallen();
        for (auto& ep : entries)
            if (ep->type == PhysicsEntry::Type::Trigger && OnSimulatedBody(*ep))
                SyncSingle(ep.get());
    }
    // Out of the world with it at once (no more steps nor events), destroyed
    // at the end of the frame.
    void RemoveFallen() {
        for (Ref<GameObject>& g : fallen) {
            if (!g) continue;
            Log::Warning(g->Path() + " fell below the world (y " +
                         std::to_string(int(g->transform().position().y)) + ") and is removed");
            g->SetActive(false);
            GameObject::Destroy(g.get());
        }
        fallen.clear();
    }
    // Only a simulated body moves in the step; other triggers stay put.
    static bool OnSimulatedBody(const PhysicsEntry& trigger) {
        const PhysicsEntry* host = trigger.rigidbody ? trigger.rigidbody->entry_ : nullptr;
        return host && !host->kinematic;
    }

    // Per manifold, its contacts grouped by collider pair; kept between steps
    // so the groups' buffers are reused.
    struct ContactGroup {
        Collider *a, *b;
        std::vector<ContactPoint> contacts;
    };
    std::vector<ContactGroup> groups;

    void GatherCollisions() {
        int n = dispatcher.getNumManifolds();
        for (int i = 0; i < n; ++i) {
            btPersistentManifold* m = dispatcher.getManifoldByIndexInternal(i);
            auto* ea = static_cast<PhysicsEntry*>(m->getBody0()->getUserPointer());
            auto* eb = static_cast<PhysicsEntry*>(m->getBody1()->getUserPointer());
            if (!ea || !eb || ea->type == PhysicsEntry::Type::Trigger ||
                eb->type == PhysicsEntry::Type::Trigger)
                continue;
            NoteNearSimulated(ea, eb);
            NoteNearSimulated(eb, ea);
            size_t used = 0;
            for (int k = 0; k < m->getNumContacts(); ++k) {
                const btManifoldPoint& pt = m->getContactPoint(k);
                if (pt.getDistance() > kTouching) continue;
                Collider* ca = ea->ColliderAt(pt.m_index0);
                Collider* cb = eb->ColliderAt(pt.m_index1);
                if (!ca || !cb) continue;
                auto end = groups.begin() + long(used);
                auto g = std::find_if(groups.begin(), end, [&](const ContactGroup& x) {
                    return x.a == ca && x.b == cb;
                });
                if (g == end) {
                    if (used == groups.size()) groups.emplace_back();
                    g = groups.begin() + long(used++);
                    g->a = ca;
                    g->b = cb;
                    g->contacts.clear();
                }
                g->contacts.push_back(
                    {Gl(pt.getPositionWorldOnB()), Gl(pt.m_normalWorldOnB), pt.getDistance()});
            }
            for (size_t j = 0; j < used; ++j)
                tracker.Observe(groups[j].a, groups[j].b, false, groups[j].contacts,
                                ea->prevVelocity - eb->prevVelocity);
        }
    }

    // Finds what each trigger touches. The ghost's list gives the objects with overlapping bounds;
    // each gets an exact test, or last step's answer if neither side has a new pose version.
    void GatherTriggers() {
        struct Touching : btCollisionWorld::ContactResultCallback {
            const btCollisionObject* ghost;
            std::vector<int>* children; // of the other object
            btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int,
                                     int i0, const btCollisionObjectWrapper*, int,
                                     int i1) override {
                if (cp.getDistance() > 0.f) return 0;
                // For an object that is not a compound this may not be a real child index;
                // ColliderAt then gives its one collider.
                int child = w0->getCollisionObject() == ghost ? i1 : i0;
                if (std::find(children->begin(), children->end(), child) == children->end())
                    children->push_back(child);
                return 0;
            }
        };
        for (size_t i = 0; i < entries.size(); ++i) {
            PhysicsEntry* te = entries[i].get();
            if (te->type != PhysicsEntry::Type::Trigger) continue;
            auto* ghost = static_cast<btGhostObject*>(te->object.get());
            freshTouches.clear();
            for (int k = 0; k < ghost->getNumOverlappingObjects(); ++k) {
                btCollisionObject* other = ghost->getOverlappingObject(k);
                auto* oe = EntryOf(other);
                // The entries are asked again here, although PairFilter has already sorted pairs
                // as they formed.
                if (!oe || !PhysicsEntry::PairMatters(*te, *oe)) continue;
                const int* touched;
                int n;
                // Dynamic bodies get a new version in each SyncOut, so a pair with one is tested
                // afresh at each step; the saving is for static and kinematic objects.
                if (const TriggerTouch* kept = Kept(*te, other, oe->poseVersion)) {
                    touched = kept->children.data();
                    n = kept->count;
                } else {
                    touchedChildren.clear();
                    Touching cb;
                    cb.ghost = ghost;
                    cb.children = &touchedChildren;
                    world.contactPairTest(ghost, other, cb);
                    touched = touchedChildren.data();
                    n = int(touchedChildren.size());
                }
                // Starts at -1, too many to keep. With five touched children it stays so and the
                // pair is tested again next step; up to four are stored, and zero is stored too,
                // so a near miss is remembered.
                TriggerTouch t{other, te->poseVersion, oe->poseVersion, -1, {}};
                if (size_t(n) <= t.children.size()) {
                    t.count = n;
                    std::copy_n(touched, n, t.children.begin());
                }
                freshTouches.push_back(t);
                // Kept findings are observed like new ones, so the tracker hears of a touch at
                // each step it lasts.
                for (int j = 0; j < n; ++j)
                    if (Collider* oc = oe->ColliderAt(touched[j]))
                        tracker.Observe(te->colliders[0], oc, true, {}, Vector3(0));
            }
            // Replaced only now, since Kept and `touched` point into the old list during the loop.
            te->touches.assign(freshTouches.begin(), freshTouches.end());
        }
    }
    // Last step's finding for the pair when neither side has moved since.
    static const TriggerTouch* Kept(const PhysicsEntry& te, const btCollisionObject* other,
                                    uint64_t otherVersion) {
        // An object appears once in the list, so the first match decides, even when it turns out
        // to be stale.
        for (const TriggerTouch& t : te.touches)
            if (t.other == other)
                return t.count >= 0 && t.selfVersion == te.poseVersion &&
                               t.otherVersion == otherVersion
                           ? &t
                           : nullptr;
        return nullptr;
    }
};

PhysicsWorld::PhysicsWorld() : impl_(std::make_unique<Impl>()) {}
PhysicsWorld::~PhysicsWorld() = default;

// Null without an engine or an active scene; it looks the world up but does not create one, as Of
// does.
PhysicsWorld* PhysicsWorld::Active() {
    if (!Engine::Exists() || !Engine::Get().activeScene()) return nullptr;
    return Engine::Get().activeScene()->GetSystem<PhysicsWorld>();
}

PhysicsWorld& PhysicsWorld::Of(Scene& scene) {
    PhysicsWorld& w = scene.GetOrAddSystem<PhysicsWorld>();
    // Impl::Live compares this with the active scene.
    w.impl_->scene = &scene;
    return w;
}

void PhysicsWorld::FixedStep(float dt) {
    Impl& m = *impl_;
    m.Flush();
    m.SyncIn(dt);
    m.world.stepSimulation(dt, 0, dt);
    m.moving.Invalidate();
    ++m.steps;
    m.RetreeAfterBatch();
    m.SyncOut();
    m.GatherCollisions();
    m.GatherTriggers();
    m.tracker.Dispatch();
}

// Interpolated bodies show the pose between their last two steps that
// matches the time past the last step; the simulation itself is untouched.
// A body that code has moved since the world last placed it (a trigger's
// handler that sets the bus on a stop, a respawn) keeps that pose: the next
// step takes it from there.
void PhysicsWorld::AfterFixedSteps(float alpha) {
    float a = Mathf::Clamp01(alpha);
    for (auto& ep : impl_->entries) {
        PhysicsEntry* e = ep.get();
        if (e->type != PhysicsEntry::Type::Body || e->kinematic ||
            e->rigidbody->interpolation != RigidbodyInterpolation::Interpolate)
            continue;
        Transform& t = e->rigidbody->transform();
        Vector3 p;
        Quaternion q;
        t.GetPositionAndRotation(p, q);
        if (Moved(p, e->lastPos, q, e->lastRot)) continue;
        t.SetRotation(glm::slerp(e->prevRot, e->currRot, a));
        t.SetPosition(glm::mix(e->prevPos, e->currPos, a));
        e->lastPos = t.position();
        e->lastRot = t.rotation();
    }
}

uint64_t PhysicsWorld::MotionMark() {
    impl_->Flush();
    return impl_->moving.Mark(impl_->entries);
}
bool PhysicsWorld::MovedSince(Vector3 lo, Vector3 hi, uint64_t mark) {
    impl_->Flush();
    return impl_->moving.ChangedSince(impl_->entries, lo, hi, mark);
}

int PhysicsWorld::objectCount() const {
    return int(impl_->entries.size());
}
uint64_t PhysicsWorld::stepCount() const {
    return impl_->steps;
}

void PhysicsWorld::Add(Collider& c) {
    impl_->pendingColliders.emplace_back(&c);
}
void PhysicsWorld::Remove(Collider& c) {
    std::erase(impl_->pendingColliders, Ref<Collider>(&c));
    impl_->RemoveCollider(c);
}
void PhysicsWorld::Add(Rigidbody& rb) {
    impl_->pendingBodies.emplace_back(&rb);
}
void PhysicsWorld::Remove(Rigidbody& rb) {
    std::erase(impl_->pendingBodies, Ref<Rigidbody>(&rb));
    impl_->RemoveBody(rb);
}
void PhysicsWorld::Flush() {
    impl_->Flush();
}
void PhysicsWorld::Reserve(Collider& c) {
    impl_->ReserveSingle(c);
}
void PhysicsWorld::Reserve(Rigidbody& rb) {
    impl_->ReserveBody(rb);
}
void PhysicsWorld::Rebuild(Collider& c) {
    impl_->Flush();
    PhysicsEntry* e = c.entry_;
    if (!e) return;
    if (e->type == PhysicsEntry::Type::Body)
        impl_->RebuildBody(e);
    else
        impl_->RebuildSingle(e);
}

// The bridge for the raycast vehicle.
btRigidBody* PhysicsAccess::Body(const Rigidbody& rb) {
    // A body enabled since the last step is built on first use.
    if (!rb.entry_ && rb.isActiveAndEnabled())
        if (PhysicsWorld* w = rb.gameObject()->scene()->GetSystem<PhysicsWorld>()) w->Flush();
    return rb.entry_ ? rb.entry_->body() : nullptr;
}
btDiscreteDynamicsWorld* PhysicsAccess::World(const Rigidbody& rb) {
    if (!rb.entry_ || !rb.gameObject() || !rb.gameObject()->scene()) return nullptr;
    PhysicsWorld* w = rb.gameObject()->scene()->GetSystem<PhysicsWorld>();
    return w ? &w->impl().world : nullptr;
}
void PhysicsAccess::Attach(Rigidbody& rb, BodyAttachment* a) {
    if (rb.entry_) rb.entry_->attachments.push_back(a);
}
void PhysicsAccess::Detach(Rigidbody& rb, BodyAttachment* a) {
    if (rb.entry_) std::erase(rb.entry_->attachments, a);
}
void PhysicsAccess::GatherNear(PhysicsWorld& w, const btVector3& lo, const btVector3& hi,
                               LayerMask mask, const Rigidbody* ignore,
                               std::vector<NearObject>& out) {
    PhysicsWorld::Impl& m = w.impl();
    if ((m.fixedLayers & mask.value) != 0) {
        // Moved fixed objects go to the tree's moving half too, so both are walked.
        struct Fixed : btDbvt::ICollide {
            std::vector<NearObject>* out;
            LayerMask mask;
            void Process(const btDbvtNode* leaf) override {
                auto* p = static_cast<btBroadphaseProxy*>(leaf->data);
                auto* o = static_cast<btCollisionObject*>(p->m_clientObject);
                auto* e = static_cast<const PhysicsEntry*>(o->getUserPointer());
                if (e && !MovingGrid::Moves(*e) && e->OnLayers(mask))
                    out->push_back({o, Gl(p->m_aabbMin), Gl(p->m_aabbMax)});
            }
        } fixed;
        fixed.out = &out;
        fixed.mask = mask;
        const btDbvtVolume box = btDbvtVolume::FromMM(lo, hi);
        for (btDbvt& set : m.broadphase.m_sets)
            set.collideTVNoStackAlloc(set.m_root, box, m.treeStack, fixed);
    }
    m.moving.Gather(m.entries, lo, hi, mask, ignore, out);
}

const NamedBoxPart* PhysicsAccess::BoxParts(PhysicsWorld& w, const NearObject& n, int& count) {
    if (n.moving == NearObject::kFixed) return nullptr;
    return w.impl().moving.Parts(n.moving, count);
}

btDiscreteDynamicsWorld& PhysicsAccess::World(PhysicsWorld& w) {
    return w.impl().world;
}

// Group and mask come from the object's current layer, which may be newer than the one the library
// body was added with.
int PhysicsAccess::FilterGroup(const Rigidbody& rb) {
    return PhysicsWorld::Impl::Group(rb.gameObject()->layer);
}
int PhysicsAccess::FilterMask(const Rigidbody& rb) {
    return PhysicsWorld::Impl::Mask(rb.gameObject()->layer);
}

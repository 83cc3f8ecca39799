/*
 * Takes a scene's components through their life, from Awake and OnEnable through the per-frame
 * steps to OnDestroy. Register files each component in lists sorted by execution order, Sync
 * brings its enabled state in line with the hierarchy, and the passes walk a snapshot so that
 * steps may add or remove components. Destroys are queued until FlushDestroys, which frees an
 * object or hands a pooled copy back to its pool. Scratch buffers are taken as a stack, so each
 * user must lower scratchDepth_ when done.
 */
#include "platform/core/Scene.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include <algorithm>

namespace {
// A lower execution order comes first and ties go to the component created earlier: order -5
// precedes order 0, and of two with order 0, sequence 4 precedes sequence 9.
bool Before(const Component* a, const Component* b, int ao, int bo, uint64_t as, uint64_t bs) {
    (void)a;
    (void)b;
    return ao != bo ? ao < bo : as < bs;
}
} // namespace

Scene::Scene(std::string name, int buildIndex) : name_(std::move(name)), buildIndex_(buildIndex) {}

Scene::~Scene() {
    // Turns Unregister into a no-op, so the lists aren't searched and edited for each component
    // while everything is being freed.
    tearingDown_ = true;
    // Disable and destroy steps for everything still alive, then free it all.
    std::vector<Component*> all = ordered_;
    // Walks a copy, because OnDisable and OnDestroy may register components and so change
    // ordered_. All are notified before anything is freed, so these steps can still reach other
    // objects.
    for (Component* c : all) NotifyGone(*c);
    roots_.clear();
    pools_.clear();
    systems_.clear();
}

void Scene::AddRoot(std::unique_ptr<GameObject> go) {
    // The list keeps room for every pooled copy besides, so placing a copy
    // never grows it, however many roots were added after the pool filled.
    if (roots_.capacity() < roots_.size() + 1 + pooledRoots_)
        roots_.reserve(2 * (roots_.size() + 1 + pooledRoots_));
    // With 10 roots and 4 pooled copies, 15 places are needed; a smaller capacity is raised to 30,
    // so repeated adds don't reallocate each time.
    roots_.push_back(std::move(go));
}

std::unique_ptr<GameObject> Scene::Detach(GameObject& go) {
    auto& list = go.parent_ ? go.parent_->children_ : roots_;
    for (auto it = list.begin(); it != list.end(); ++it)
        if (it->get() == &go) {
            // Ownership is moved out before the erase, so removing the list element doesn't free
            // the object. The caller decides whether it lives on.
            std::unique_ptr<GameObject> owned = std::move(*it);
            list.erase(it);
            return owned;
        }
    return nullptr;
}

GameObject* Scene::FindPath(std::string_view path) const {
    if (path.empty()) return nullptr;
    size_t slash = path.find('/');
    std::string_view first = path.substr(0, slash);
    std::string_view rest = slash == std::string_view::npos ? "" : path.substr(slash + 1);
    for (auto& r : roots_)
        if (r->name == first) {
            if (rest.empty()) return r.get();
            // A miss below this root doesn't end the search, since another root may share the name
            // and hold the rest of the path.
            if (GameObject* g = r->FindChild(rest)) return g;
        }
    // The path may start with the scene's own name: in a scene called Level, Level/Door/Handle is
    // retried as Door/Handle. Roots are tried first, so a root called Level takes precedence.
    if (first == name_ && !rest.empty()) return FindPath(rest);
    return nullptr;
}

GameObject* Scene::FindByName(std::string_view name, bool activeOnly) const {
    GameObject* found = nullptr;
    ForEachObject([&](GameObject& g) {
        // The walk can't be cut short, so testing found first keeps the earliest match and skips
        // the comparison for later objects.
        if (!found && g.name == name && (!activeOnly || g.activeInHierarchy())) found = &g;
    });
    return found;
}

void Scene::MakeRoom(size_t roots, size_t components) {
    // Adds up over all pools, and AddRoot relies on the sum to keep places free for copies that
    // are not in the scene yet.
    pooledRoots_ += roots;
    roots_.reserve(roots_.size() + pooledRoots_);
    for (auto* list :
         {&ordered_, &starting_, &stepping_[0], &stepping_[1], &stepping_[2], &snapshot_})
        list->reserve(ordered_.size() + components);
    destroyQueue_.reserve(destroyQueue_.size() + roots);
    destroyingObjects_.reserve(destroyingObjects_.size() + roots);
    if (scratch_.empty()) scratch_.emplace_back();
    scratch_.front().reserve(ordered_.size() + components);
}

InstancePool* Scene::FindPool(const GameObject* original) const {
    for (const auto& p : pools_)
        if (p->original() == original) return p.get();
    return nullptr;
}

InstancePool& Scene::PoolFor(const GameObject& original) {
    if (InstancePool* p = FindPool(&original)) return *p;
    pools_.push_back(std::make_unique<InstancePool>(*this, original));
    // The pools are held by pointer, so this reference stays valid when later pools make the
    // vector grow.
    return *pools_.back();
}

void Scene::ForEachObject(const std::function<void(GameObject&)>& fn) const {
    for (size_t i = 0; i < roots_.size(); ++i) roots_[i]->ForEachInTree(fn);
}

void Scene::Register(Component* c) {
    c->sequence_ = nextSequence_++;
    auto ByOrder = [](Component* a, Component* b) {
        return Before(a, b, a->ExecutionOrder(), b->ExecutionOrder(), a->sequence_, b->sequence_);
    };
    auto insert = [&](std::vector<Component*>& list) {
        // The new component has the highest sequence so far, so it lands after those with an equal
        // execution order.
        list.insert(std::upper_bound(list.begin(), list.end(), c, ByOrder), c);
        // The passes' copy of a list grows with it here, when a component is
        // made, rather than in the next pass.
        if (snapshot_.capacity() < list.capacity()) snapshot_.reserve(list.capacity());
    };
    insert(ordered_);
    if (!c->Ticks()) return;
    insert(starting_);
    const unsigned steps = c->Steps();
    // Bit i of Steps() selects list i: 0 for FixedUpdate, 1 for Update, 2 for LateUpdate. A value
    // of 5 (binary 101) files it for the first and last.
    for (size_t i = 0; i < stepping_.size(); ++i)
        if (steps & (1u << i)) insert(stepping_[i]);
}

void Scene::Unregister(Component* c) {
    if (tearingDown_) return;
    auto it = std::find(ordered_.begin(), ordered_.end(), c);
    if (it != ordered_.end()) ordered_.erase(it);
    for (auto* list : {&starting_, &stepping_[0], &stepping_[1], &stepping_[2]})
        if (auto t = std::find(list->begin(), list->end(), c); t != list->end()) list->erase(t);
    std::erase(pending_, c);
    // A pass may be walking the snapshot right now. Nulling the pointer lets it skip the component
    // without shifting the positions still to come.
    std::replace(snapshot_.begin(), snapshot_.end(), c, static_cast<Component*>(nullptr));
}

void Scene::Sync(Component* c) {
    // While deferral is on, components are only noted, possibly more than once; EndDefer removes
    // the duplicates and syncs them together.
    if (deferDepth_ > 0) {
        pending_.push_back(c);
        return;
    }
    GameObject* go = c->gameObject_;
    if (c->destroyed_) return;
    if (go->activeInHierarchy_ && !c->awakened_) {
        // Set before the call, as the enable flags below are, so that a Sync triggered from inside
        // the step doesn't run it again.
        c->awakened_ = true;
        c->Awake();
    }
    // Computed after Awake, which may itself have disabled the component, deactivated its object
    // or destroyed it.
    bool want = go->activeInHierarchy_ && c->enabled_ && !c->destroyed_;
    if (want && !c->enableNotified_) {
        c->enableNotified_ = true;
        c->OnEnable();
    } else if (!want && c->enableNotified_) {
        c->enableNotified_ = false;
        c->OnDisable();
    }
}

void Scene::SortByExecution(std::vector<Component*>& comps) {
    // Creation sequences are unique, so the order is total and a plain sort
    // (which needs no buffer, unlike a stable one) gives the same result.
    std::sort(comps.begin(), comps.end(), [](Component* a, Component* b) {
        return Before(a, b, a->ExecutionOrder(), b->ExecutionOrder(), a->sequence_, b->sequence_);
    });
}

void Scene::SyncAll(std::vector<Component*>& comps) {
    SortByExecution(comps);
    // Components are freed only when destroys are flushed, so every pointer
    // here is still valid; a step may have marked one destroyed.
    for (Component* c : comps)
        if (!c->destroyed_) Sync(c);
}

std::vector<Component*>& Scene::Scratch() {
    if (scratchDepth_ == scratch_.size()) scratch_.emplace_back();
    std::vector<Component*>& v = scratch_[scratchDepth_++];
    v.clear();
    return v;
}

void Scene::EndDefer() {
    if (--deferDepth_ > 0) return;
    std::vector<Component*>& batch = Scratch();
    // Leaves pending_ empty before any step runs, so steps that defer again collect into a fresh
    // list and not into the batch being walked.
    batch.swap(pending_);
    // Sorting by address serves only to bring duplicates together for unique; SyncAll then puts
    // the batch in execution order.
    std::sort(batch.begin(), batch.end());
    batch.erase(std::unique(batch.begin(), batch.end()), batch.end());
    SyncAll(batch);
    --scratchDepth_;
}

void Scene::CollectActivation(GameObject& g, std::vector<Component*>& affected) {
    bool now = g.activeSelf_ && (g.parent_ ? g.parent_->activeInHierarchy_ : true);
    bool changed = now != g.activeInHierarchy_;
    // Stored before the children are visited, because each child works out its own state from its
    // parent's.
    g.activeInHierarchy_ = now;
    for (auto& c : g.components_) {
        // Routines end when their object becomes inactive, and reactivating it doesn't bring them
        // back. Merely disabling a component doesn't come through here.
        if (changed && !now) Engine::Get().routines().StopAllOf(c.get());
        // Components not yet awake are included even without a change, so parts added to an
        // already active object still get their Awake.
        if (changed || !c->awakened_) affected.push_back(c.get());
    }
    for (size_t i = 0; i < g.children_.size(); ++i) CollectActivation(*g.children_[i], affected);
}

void Scene::CollectUnawakened(GameObject& g, std::vector<Component*>& out) {
    for (auto& c : g.components_)
        if (!c->awakened_ && !c->destroyed_) out.push_back(c.get());
    for (size_t i = 0; i < g.children_.size(); ++i) CollectUnawakened(*g.children_[i], out);
}

// Runs Awake even on inactive objects, without enabling anything. Sync later sees awakened_ set
// and goes straight to OnEnable.
void Scene::AwakeHidden(GameObject& root) {
    std::vector<Component*>& comps = Scratch();
    CollectUnawakened(root, comps);
    SortByExecution(comps);
    // The flags are tested again here because an earlier Awake in this loop may have awakened or
    // destroyed a later component.
    for (Component* c : comps)
        if (!c->awakened_ && !c->destroyed_) {
            c->awakened_ = true;
            c->Awake();
        }
    --scratchDepth_;
}

void Scene::ReserveHidden(GameObject& root) {
    root.ForEachInTree([](GameObject& g) {
        if (g.activeInHierarchy_) return; // enabled already
        for (auto& c : g.components_)
            if (!c->destroyed_) c->Reserve();
    });
}

void Scene::ActivationChanged(GameObject& root) {
    if (root.resting_) return; // a pooled copy at rest is out of play
    std::vector<Component*>& affected = Scratch();
    // The whole tree gets its new flags before any step is called, so no OnEnable or OnDisable
    // sees a half-updated hierarchy.
    CollectActivation(root, affected);
    SyncAll(affected);
    --scratchDepth_;
}

template <class Fn> void Scene::ForEachReady(const std::vector<Component*>& list, Fn fn) {
    // All passes share this one buffer, so fn must not begin another pass. Components registered
    // during the pass are not in the copy and wait for the next one.
    snapshot_ = list;
    // Indexed because registering a component inside fn may reallocate the snapshot, which would
    // invalidate iterators.
    for (size_t i = 0; i < snapshot_.size(); ++i) {
        Component* c = snapshot_[i];
        if (c && !c->destroyed_ && c->enableNotified_) fn(*c);
    }
}

void Scene::StartPending() {
    if (starting_.empty()) return;
    ForEachReady(starting_, [](Component& c) {
        if (!c.started_) {
            c.started_ = true;
            c.Start();
        }
    });
    // Components that were disabled, or were added during the pass, have not started and stay
    // listed for a later call.
    std::erase_if(starting_, [](const Component* c) { return c->started_; });
}

void Scene::FixedTick() {
    ForEachReady(stepping_[0], [](Component& c) {
        // A component enabled since the last StartPending has no Start behind it yet, so it sits
        // out this step; Tick and LateTick apply the same rule.
        if (c.started_) c.FixedUpdate();
    });
}

void Scene::InputSystems(Vector2 screen) {
    for (size_t i = 0; i < systemOrder_.size(); ++i) systemOrder_[i]->Input(*this, screen);
}

void Scene::StepSystems(float dt) {
    for (size_t i = 0; i < systemOrder_.size(); ++i) systemOrder_[i]->FixedStep(dt);
}

void Scene::AfterFixedSteps(float alpha) {
    for (size_t i = 0; i < systemOrder_.size(); ++i) systemOrder_[i]->AfterFixedSteps(alpha);
}

void Scene::AnimateSystems(float dt) {
    for (size_t i = 0; i < systemOrder_.size(); ++i) systemOrder_[i]->Animate(dt);
}

void Scene::Tick() {
    ForEachReady(stepping_[1], [](Component& c) {
        if (c.started_) c.Update();
    });
}

void Scene::LateTick() {
    ForEachReady(stepping_[2], [](Component& c) {
        if (c.started_) c.LateUpdate();
    });
}

void Scene::QueueDestroy(GameObject* go, float delay) {
    if (delay > 0.f) {
        // destroyPending_ stays unset while the delay runs, so an immediate destroy can still
        // overtake this one; the handle then reads null and FlushDestroys drops the entry.
        timedDestroys_.push_back({Ref<GameObject>(go), Time::time + delay});
        return;
    }
    if (go->destroyPending_ || go->resting_) return;
    go->destroyPending_ = true;
    destroyQueue_.push_back(Ref<GameObject>(go));
}

void Scene::QueueDestroy(Component* c) {
    componentDestroyQueue_.push_back(Ref<Component>(c));
}

void Scene::NotifyGone(Component& c) {
    if (c.destroyed_) return;
    Engine::Get().routines().StopAllOf(&c);
    if (c.enableNotified_) {
        c.enableNotified_ = false;
        c.OnDisable();
    }
    // A component that never had its Awake gets no OnDestroy either, so the two stay paired.
    if (c.awakened_) c.OnDestroy();
    c.destroyed_ = true;
}

void Scene::DestroyNow(GameObject& go) {
    std::vector<Component*>& comps = Scratch();
    go.ForEachInTree([&](GameObject& g) {
        // The tree is marked inactive before any step runs, so a Sync made during those steps
        // can't enable one of its components again.
        g.activeInHierarchy_ = false;
        for (auto& c : g.components_) comps.push_back(c.get());
    });
    for (size_t i = 0; i < comps.size(); ++i) NotifyGone(*comps[i]);
    --scratchDepth_;
    // Comes after the notifications, so OnDisable and OnDestroy still find the object in its place
    // in the hierarchy. Without a pool, the tree is freed when owned goes out of scope.
    std::unique_ptr<GameObject> owned = Detach(go);
    if (owned && owned->pool_) {
        // A pooled copy leaves the scene's lists as a freed one would, and rests.
        owned->ForEachInTree([&](GameObject& g) {
            for (auto& c : g.components_) Unregister(c.get());
        });
        owned->pool_->LayToRest(std::move(owned));
    }
}

void Scene::DestroyNow(Component& c) {
    NotifyGone(c);
    auto& list = c.gameObject_->components_;
    for (auto it = list.begin(); it != list.end(); ++it)
        if (it->get() == &c) {
            // Held past the erase, so the component's destructor runs when the list no longer
            // contains it.
            std::unique_ptr<Component> owned = std::move(*it);
            list.erase(it);
            break;
        }
}

void Scene::FlushDestroys() {
    for (size_t i = 0; i < timedDestroys_.size();) {
        if (!timedDestroys_[i].go) {
            // The next entry moves into position i after an erase, so i advances only when an
            // entry is kept.
            timedDestroys_.erase(timedDestroys_.begin() + long(i));
        } else if (Time::time >= timedDestroys_[i].at) {
            QueueDestroy(timedDestroys_[i].go.get(), 0.f);
            timedDestroys_.erase(timedDestroys_.begin() + long(i));
        } else {
            ++i;
        }
    }
    // Destroy steps may destroy more; loop until the queues are empty.
    // The batches swap buffers with the queues, so neither allocates again.
    while (!destroyQueue_.empty() || !componentDestroyQueue_.empty()) {
        destroyingComponents_.clear();
        destroyingComponents_.swap(componentDestroyQueue_);
        for (auto& r : destroyingComponents_)
            if (Component* c = r.get()) DestroyNow(*c);
        destroyingObjects_.clear();
        destroyingObjects_.swap(destroyQueue_);
        for (auto& r : destroyingObjects_)
            if (GameObject* g = r.get()) DestroyNow(*g);
    }
    // Drops the last batch's handles but keeps the buffers' capacity for the next flush.
    destroyingComponents_.clear();
    destroyingObjects_.clear();
}

#pragma once
#include "platform/core/GameObject.h"
#include "platform/core/InstancePool.h"
#include <array>
#include <deque>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <vector>

// A per-scene engine service (physics world, navigation, ...), created on
// demand by the components that need it and stepped by the frame loop.
class SceneSystem {
public:
    virtual ~SceneSystem() = default;
    // After the input poll: this frame's touches and keys become the scene's
    // own events (the interface's presses, drags and typing).
    virtual void Input(Scene& /*scene*/, Vector2 /*screen*/) {}
    // Fixed step, after the components' fixed ticks: physics and its events.
    virtual void FixedStep(float /*dt*/) {}
    // After the frame's fixed steps, before the frame tick. `alpha` is how far
    // scaled time has run past the last fixed step, in fixed steps (0..1):
    // interpolated bodies are placed between their last two poses.
    virtual void AfterFixedSteps(float /*alpha*/) {}
    // After the late tick: animators, tweens, layout.
    virtual void Animate(float /*dt*/) {}
};

// One loaded scene: the root objects, every component in execution order, and
// the lifecycle bookkeeping (set-up, enable, start, deferred destroy).
class Scene {
public:
    Scene(std::string name, int buildIndex);
    ~Scene();
    Scene(const Scene&) = delete;

    const std::string& name() const { return name_; }
    int buildIndex() const { return buildIndex_; }
    const std::vector<std::unique_ptr<GameObject>>& roots() const { return roots_; }

    // Path of names from a root, inactive objects included. A leading segment
    // equal to the scene's name is accepted and skipped.
    GameObject* FindPath(std::string_view path) const;
    GameObject* FindByName(std::string_view name, bool activeOnly) const;
    void ForEachObject(const std::function<void(GameObject&)>& fn) const;

    template <class T> T* GetSystem() const {
        auto it = systems_.find(typeid(T));
        return it == systems_.end() ? nullptr : static_cast<T*>(it->second.get());
    }
    template <class T, class... A> T& GetOrAddSystem(A&&... args) {
        if (T* t = GetSystem<T>()) return *t;
        auto p = std::make_unique<T>(std::forward<A>(args)...);
        T& ref = *p;
        systemOrder_.push_back(p.get());
        systems_.emplace(typeid(T), std::move(p));
        return ref;
    }

    // While a defer scope is open, set-up and enable steps wait; they run in
    // execution order when the outermost scope closes. Builders use it so
    // fields are set before Awake.
    class DeferScope {
    public:
        explicit DeferScope(Scene& s) : s_(s) { s_.BeginDefer(); }
        ~DeferScope() { s_.EndDefer(); }

    private:
        Scene& s_;
    };
    void BeginDefer() { ++deferDepth_; }
    void EndDefer();

    // Runs the set-up (Awake) of every component under `root` that has not
    // had it, shown or hidden, in execution order. For panels built hidden
    // that first show during play: their one-time set-up (listeners, lists)
    // happens at build instead of in the frame that shows them. Call it once
    // their fields are set.
    void AwakeHidden(GameObject& root);
    // Has the components of the hidden objects under `root` build ahead what
    // their enable step will need (a collider its body and shape), as pooled
    // copies do: for things built hidden that show during play.
    void ReserveHidden(GameObject& root);

    // Frame-loop steps.
    void InputSystems(Vector2 screen);
    void StartPending();
    void FixedTick();
    void StepSystems(float dt);
    void AfterFixedSteps(float alpha);
    void AnimateSystems(float dt);
    void Tick();
    void LateTick();
    void FlushDestroys();

    size_t componentCount() const { return ordered_.size(); }

    // The pool of copies of `original`, if one was made (GameObject::Pool).
    InstancePool* FindPool(const GameObject* original) const;
    InstancePool& PoolFor(const GameObject& original);

private:
    friend class GameObject;
    friend class Component;
    friend class InstancePool;
    // Room in the scene's lists for `roots` more copies holding `components`
    // in all, so placing pooled copies does not grow them.
    void MakeRoom(size_t roots, size_t components);
    void AddRoot(std::unique_ptr<GameObject> go);
    void Register(Component* c);
    void Unregister(Component* c);
    void Sync(Component* c);
    void SyncAll(std::vector<Component*>& comps);
    static void SortByExecution(std::vector<Component*>& comps);
    void ActivationChanged(GameObject& go);
    void CollectActivation(GameObject& g, std::vector<Component*>& affected);
    void CollectUnawakened(GameObject& g, std::vector<Component*>& out);
    void QueueDestroy(GameObject* go, float delay);
    void QueueDestroy(Component* c);
    void DestroyNow(GameObject& go);
    void DestroyNow(Component& c);
    void NotifyGone(Component& c);
    std::unique_ptr<GameObject> Detach(GameObject& go);
    template <class Fn> void ForEachReady(const std::vector<Component*>& list, Fn fn);

    std::string name_;
    int buildIndex_;
    std::vector<std::unique_ptr<GameObject>> roots_;
    size_t pooledRoots_ = 0; // pooled copies made, each of which may become a root
    std::vector<Component*> ordered_;
    // The ticking components in the same order: those still to start, and
    // those with a fixed, a frame and a late step (Component::Steps bits).
    std::vector<Component*> starting_;
    std::array<std::vector<Component*>, 3> stepping_;
    std::vector<Component*> snapshot_;
    std::vector<Component*> pending_;
    std::vector<Ref<GameObject>> destroyQueue_;
    std::vector<Ref<Component>> componentDestroyQueue_;
    std::vector<Ref<GameObject>> destroyingObjects_;
    std::vector<Ref<Component>> destroyingComponents_;
    // Component lists of activation changes, one per nesting level, kept for
    // their buffers (a deque: a nested level never moves an outer one).
    std::deque<std::vector<Component*>> scratch_;
    size_t scratchDepth_ = 0;
    std::vector<Component*>& Scratch();
    struct Timed {
        Ref<GameObject> go;
        double at;
    };
    std::vector<Timed> timedDestroys_;
    std::vector<std::unique_ptr<InstancePool>> pools_;
    std::unordered_map<std::type_index, std::unique_ptr<SceneSystem>> systems_;
    std::vector<SceneSystem*> systemOrder_;
    int deferDepth_ = 0;
    bool tearingDown_ = false;
    uint64_t nextSequence_ = 1;
};

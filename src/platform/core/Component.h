#pragma once
#include "platform/core/Object.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"
#include <functional>
#include <memory>
#include <string>
#include <type_traits>

class GameObject;
class Transform;
class Collider;
struct Collision;

// Declares the copy and type-name hooks every concrete component needs.
// CopyFrom makes an existing component a copy of another of its type by copy
// assignment (buffers kept), as a recycled instance does.
#define COMPONENT(T)                                                                               \
public:                                                                                            \
    std::unique_ptr<Component> Clone() const override {                                            \
        return std::make_unique<T>(*this);                                                         \
    }                                                                                              \
    void CopyFrom(const Component& o) override {                                                   \
        *this = static_cast<const T&>(o);                                                          \
    }                                                                                              \
    const char* TypeName() const override {                                                        \
        return #T;                                                                                 \
    }                                                                                              \
    unsigned Steps() const override {                                                              \
        using Plain = void (Component::*)();                                                       \
        return (std::is_same_v<decltype(&T::FixedUpdate), Plain> ? 0u : kFixedStep) |              \
               (std::is_same_v<decltype(&T::Update), Plain> ? 0u : kFrameStep) |                   \
               (std::is_same_v<decltype(&T::LateUpdate), Plain> ? 0u : kLateStep);                 \
    }

// A piece of behaviour attached to a game object. Lifecycle: set-up (Awake) the
// first time the object is active in the hierarchy, enable/disable steps each
// time the effective state changes, Start once before the first frame tick.
class Component : public Object {
public:
    Component() = default;
    Component(const Component& o);
    ~Component() override;

    virtual std::unique_ptr<Component> Clone() const = 0;
    // `o` has this component's type. Fields become o's; identity, object and
    // lifecycle stay.
    virtual void CopyFrom(const Component& o) = 0;
    virtual const char* TypeName() const = 0;
    // Lower runs first for set-up, start and frame ticks; creation order breaks ties.
    virtual int ExecutionOrder() const { return 0; }
    // Whether it has start, fixed, frame or late steps. Engine components
    // that only hold data (renderers, colliders, bodies) say no, and the
    // scene's tick passes leave them out.
    virtual bool Ticks() const { return true; }
    // Which of the fixed, frame and late steps its type defines (COMPONENT
    // works it out from the overrides): each pass visits only the components
    // that have something to do in it.
    enum Step : unsigned { kFixedStep = 1, kFrameStep = 2, kLateStep = 4 };
    virtual unsigned Steps() const { return kFixedStep | kFrameStep | kLateStep; }

    GameObject* gameObject() const { return gameObject_; }
    Transform& transform() const;
    const std::string& name() const;
    const std::string& tag() const;
    bool CompareTag(const std::string& t) const;

    bool enabled() const { return enabled_; }
    void SetEnabled(bool e);
    bool isActiveAndEnabled() const;
    bool hasStarted() const { return started_; }

    template <class T> Ref<T> self() const { return Ref<T>(static_cast<const T*>(this)); }
    template <class T> Ref<T> GetComponent() const;
    template <class T> Ref<T> GetComponentInChildren(bool includeInactive = false) const;

    // Timed routines. Starting on an inactive object logs a line and does nothing.
    Coroutine StartCoroutine(Routine r);
    void StopCoroutine(Coroutine c);
    void StopAllCoroutines();
    // Calls fn after `seconds` of scaled time (0: next frame); stops with the
    // object. The scheduler keeps the pending calls, so a component holds no
    // list of them.
    void Invoke(std::function<void()> fn, float seconds);
    void CancelInvoke();
    bool IsInvoking() const;

protected:
    // Assignment copies what a copy copies (the enabled flag); the identity,
    // the object and the lifecycle state stay.
    Component& operator=(const Component& o) {
        enabled_ = o.enabled_;
        return *this;
    }

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void OnDisable() {}
    virtual void Start() {}
    virtual void Update() {}
    virtual void FixedUpdate() {}
    virtual void LateUpdate() {}
    virtual void OnDestroy() {}
    // A pool has just made a copy holding this component, to rest until it
    // is spawned: engine components build ahead what their enable step will
    // need, so spawns allocate nothing. No game state changes here.
    virtual void Reserve() {}

public:
    // Physics events, dispatched after the physics step.
    virtual void OnTriggerEnter(Collider&) {}
    virtual void OnTriggerStay(Collider&) {}
    virtual void OnTriggerExit(Collider&) {}
    virtual void OnCollisionEnter(const Collision&) {}
    virtual void OnCollisionStay(const Collision&) {}
    virtual void OnCollisionExit(const Collision&) {}

private:
    friend class GameObject;
    friend class Scene;
    friend class Lifecycle;
    friend class InstancePool;
    // The routine's id once started (0: not started, or already ended).
    uint32_t StartRoutine(Routine r, bool invoked);
    GameObject* gameObject_ = nullptr;
    bool enabled_ = true;
    bool awakened_ = false;
    bool enableNotified_ = false;
    bool started_ = false;
    bool destroyed_ = false;
    uint64_t sequence_ = 0;
};

// Plain game scripts derive from this; the name matches what the game expects.
class Behaviour : public Component {};

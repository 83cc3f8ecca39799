/*
 * Links a component to its game object, its scene and the engine's routine scheduler. Enabling
 * only flips a flag and has the scene sync the change. Coroutines and delayed calls both start
 * through StartRoutine, which refuses an inactive or destroyed owner, and the destructor stops
 * whatever is still pending.
 */
#include "platform/core/Component.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"

// The copy starts with no game object and fresh lifecycle flags; only the enabled flag carries
// over here.
Component::Component(const Component& o) : Object(o), enabled_(o.enabled_) {}

Component::~Component() {
    if (gameObject_ && gameObject_->scene()) gameObject_->scene()->Unregister(this);
    // The engine may already be gone when a component dies, hence the check.
    if (Engine::Exists()) Engine::Get().routines().StopAllOf(this);
}

Transform& Component::transform() const {
    return gameObject_->transform();
}
const std::string& Component::name() const {
    return gameObject_->name;
}
const std::string& Component::tag() const {
    return gameObject_->tag;
}
bool Component::CompareTag(const std::string& t) const {
    return gameObject_->tag == t;
}

void Component::SetEnabled(bool e) {
    if (enabled_ == e) return;
    enabled_ = e;
    if (gameObject_ && gameObject_->scene()) gameObject_->scene()->Sync(this);
}

bool Component::isActiveAndEnabled() const {
    return enabled_ && !destroyed_ && gameObject_ && gameObject_->activeInHierarchy();
}

uint32_t Component::StartRoutine(Routine r, bool invoked) {
    if (!gameObject_ || !gameObject_->activeInHierarchy() || destroyed_) {
        Log::Warning("Coroutine couldn't be started because the game object '" +
                     (gameObject_ ? gameObject_->name : std::string("?")) + "' is inactive");
        return 0;
    }
    return Engine::Get().routines().Start(*this, r.Release(), invoked);
}

Coroutine Component::StartCoroutine(Routine r) {
    return Coroutine{StartRoutine(std::move(r), false)};
}

void Component::StopCoroutine(Coroutine c) {
    // Id 0 marks a start that was refused, so there is nothing to stop.
    if (c.id) Engine::Get().routines().Stop(c.id);
}

void Component::StopAllCoroutines() {
    Engine::Get().routines().StopAllOf(this);
}

namespace {
// Takes fn by value so that the coroutine frame owns it across the wait; a reference could dangle
// by then.
Routine InvokeAfter(std::function<void()> fn, float seconds) {
    co_await WaitForSeconds{seconds};
    fn();
}
} // namespace

void Component::Invoke(std::function<void()> fn, float seconds) {
    // The true flag marks this as an invoked call. On an inactive object fn is dropped with a
    // warning and never runs.
    StartRoutine(InvokeAfter(std::move(fn), seconds), true);
}

void Component::CancelInvoke() {
    Engine::Get().routines().StopInvokesOf(this);
}

bool Component::IsInvoking() const {
    return Engine::Get().routines().IsInvoking(this);
}

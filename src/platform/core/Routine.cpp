/*
 * Implements the suspending half of routines: each awaiter writes into the routine's promise what
 * it waits for, and the scheduler reads that to decide when to resume. Timed and frame waits go
 * through Begin, which also stamps the current frame. Waiting on another routine stores its id
 * instead, and its end triggers the resume.
 */
#include "platform/core/Routine.h"
#include "platform/core/Component.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include <exception>

void Routine::promise_type::unhandled_exception() {
    try {
        // Rethrowing recovers the active exception so its message can be logged. The coroutine
        // then reaches its final suspend and is finished like one that returned.
        throw;
    } catch (const std::exception& e) {
        Log::Error(std::string("routine ended by an exception: ") + e.what());
    } catch (...) {
        Log::Error("routine ended by an unknown exception");
    }
}

Routine& Routine::operator=(Routine&& o) noexcept {
    if (this != &o) {
        if (h_) h_.destroy();
        h_ = o.h_;
        o.h_ = {};
    }
    return *this;
}

Routine::~Routine() {
    if (h_) h_.destroy();
}

bool Routine::Awaiter::await_suspend(Handle parent) {
    Component* owner = parent.promise().owner.get();
    if (!owner || !child) return false;
    childId = Engine::Get().routines().Start(*owner, child);
    // Start has taken over the frame, so this awaiter must not keep the handle.
    child = {};
    if (childId == 0) return false; // ended before its first wait
    parent.promise().wait = Wait::Other;
    parent.promise().waitingFor = childId;
    return true;
}

bool Coroutine::await_ready() const noexcept {
    return !Engine::Get().routines().IsRunning(id);
}

void Coroutine::await_suspend(Routine::Handle h) const noexcept {
    // Ready never reports this kind of wait as over; Finish or Stop resumes the waiter by matching
    // the id.
    h.promise().wait = Routine::Wait::Other;
    h.promise().waitingFor = id;
}

namespace {
void Begin(Routine::Handle h, Routine::Wait w) {
    auto& p = h.promise();
    p.wait = w;
    // Ready refuses to resume until the frame count has passed this value, so a zero-second wait
    // still lasts until the next frame.
    p.frame = Time::frameCount;
}
} // namespace

void WaitForSeconds::await_suspend(Routine::Handle h) const noexcept {
    Begin(h, Routine::Wait::Seconds);
    // At time 12.5, a wait of 2 seconds ends at 14.5.
    h.promise().until = Time::time + double(seconds);
}

void WaitForSecondsRealtime::await_suspend(Routine::Handle h) const noexcept {
    Begin(h, Routine::Wait::RealSeconds);
    h.promise().until = Time::unscaledTime + double(seconds);
}

void NextFrame::await_suspend(Routine::Handle h) const noexcept {
    Begin(h, Routine::Wait::NextFrame);
}

void WaitForEndOfFrame::await_suspend(Routine::Handle h) const noexcept {
    Begin(h, Routine::Wait::EndOfFrame);
}

bool ConditionWait::await_ready() {
    // A condition that already holds lets the routine go on without suspending. The function is
    // then deleted here, because no promise will take it over.
    if (condition_ && !(*condition_)()) return false;
    delete condition_;
    condition_ = nullptr;
    return true;
}

void ConditionWait::await_suspend(Routine::Handle h) noexcept {
    Begin(h, Routine::Wait::Until);
    // The promise now owns the function, so the awaiter's pointer is cleared to leave a single
    // owner.
    h.promise().condition.reset(condition_);
    condition_ = nullptr;
}

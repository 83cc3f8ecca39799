/*
 * Drives coroutines by keeping one entry for each and resuming it when its wait is over. Start
 * runs a routine at once up to its first wait; after that ResumeFrame and ResumeEndOfFrame test
 * the waits, while a routine awaiting another is resumed directly by Finish or Stop. Ended entries
 * are only marked dead, because resumes can nest, and Compact moves them to the spare list once no
 * routine is executing.
 */
#include "platform/core/RoutineScheduler.h"
#include "platform/core/Component.h"
#include "platform/core/Time.h"
#include <algorithm>

namespace {
// Accumulated frame deltas may fall a hair short of a wait's end.
constexpr double kTimeEpsilon = 1e-6;
} // namespace

RoutineScheduler::RoutineScheduler() {
    // Room for the routines a level runs at once, so starting one allocates
    // only past that.
    constexpr size_t kReady = 64;
    entries_.reserve(kReady);
    spare_.reserve(kReady);
    for (size_t i = 0; i < kReady; ++i) spare_.push_back(std::make_unique<Entry>());
}

RoutineScheduler::~RoutineScheduler() {
    StopAll();
}

uint32_t RoutineScheduler::Start(Component& owner, Routine::Handle h, bool invoked) {
    if (!h) return 0;
    uint32_t id = nextId_++;
    // Id 0 means no routine, so the counter skips it when it wraps.
    if (nextId_ == 0) nextId_ = 1;
    h.promise().id = id;
    h.promise().owner = Ref<Component>(&owner);
    std::unique_ptr<Entry> e;
    if (spare_.empty()) {
        e = std::make_unique<Entry>();
    } else {
        e = std::move(spare_.back());
        spare_.pop_back();
        *e = Entry{};
    }
    e->h = h;
    e->owner = &owner;
    e->invoked = invoked;
    // Refers to the entry itself, not to its place in the list, so it holds even if the routine
    // starts others and entries_ reallocates.
    Entry& ref = *e;
    entries_.push_back(std::move(e));
    Resume(ref);
    return ref.dead ? 0 : id;
}

RoutineScheduler::Entry* RoutineScheduler::Find(uint32_t id) {
    for (auto& e : entries_)
        if (!e->dead && e->h && e->h.promise().id == id) return e.get();
    return nullptr;
}

const RoutineScheduler::Entry* RoutineScheduler::Find(uint32_t id) const {
    return const_cast<RoutineScheduler*>(this)->Find(id);
}

bool RoutineScheduler::IsRunning(uint32_t id) const {
    return id != 0 && Find(id) != nullptr;
}

size_t RoutineScheduler::Count() const {
    return size_t(
        std::count_if(entries_.begin(), entries_.end(), [](auto& e) { return !e->dead; }));
}

void RoutineScheduler::Stop(uint32_t id) {
    Entry* e = Find(id);
    if (!e) return;
    e->dead = true;
    // A coroutine's frame can't be destroyed while it executes. One that stops itself is only
    // marked here, and Resume destroys it once control returns.
    if (!e->running) {
        e->h.destroy();
        e->h = {};
    }
    // Routines awaiting this one carry on.
    for (size_t i = 0; i < entries_.size(); ++i) {
        // Waiters run inside this call, before Stop returns. The reverse doesn't hold: stopping a
        // waiter leaves the routine it awaits running, as that has its own entry.
        Entry& w = *entries_[i];
        if (!w.dead && !w.running && w.h.promise().wait == Routine::Wait::Other &&
            w.h.promise().waitingFor == id) {
            w.h.promise().wait = Routine::Wait::None;
            Resume(w);
        }
    }
}

template <class Pick> void RoutineScheduler::StopEachOf(const Component* owner, Pick pick) {
    // The routines running now; a stop may start others (the list only grows
    // until it is compacted at depth 0, which no stop reaches).
    const size_t n = entries_.size();
    for (size_t i = 0; i < n; ++i) {
        Entry& e = *entries_[i];
        if (!e.dead && e.owner == owner && e.h && pick(e)) Stop(e.h.promise().id);
    }
}

void RoutineScheduler::StopAllOf(const Component* owner) {
    StopEachOf(owner, [](const Entry&) { return true; });
}

void RoutineScheduler::StopInvokesOf(const Component* owner) {
    StopEachOf(owner, [](const Entry& e) { return e.invoked; });
}

bool RoutineScheduler::IsInvoking(const Component* owner) const {
    return std::any_of(entries_.begin(), entries_.end(), [owner](const auto& e) {
        return !e->dead && e->owner == owner && e->invoked;
    });
}

void RoutineScheduler::StopAll() {
    for (auto& e : entries_) {
        if (e->h && !e->running) e->h.destroy();
        e->h = {};
        e->dead = true;
    }
    if (depth_ == 0) entries_.clear();
}

bool RoutineScheduler::Ready(const Entry& e, bool endOfFrame) const {
    const auto& p = e.h.promise();
    if (p.wait == Routine::Wait::EndOfFrame) return endOfFrame;
    if (endOfFrame) return false;
    // A wait begun in frame 10 is first tested in frame 11, so even a zero-second wait yields for
    // a frame. End-of-frame waits are decided above and may end in the frame they began.
    if (Time::frameCount <= p.frame) return false;
    switch (p.wait) {
    case Routine::Wait::None:
    case Routine::Wait::NextFrame:
        return true;
    case Routine::Wait::Seconds:
        // With until = 2.0 and a time of 1.9999995, the sum is 2.0000005 and the wait ends now
        // instead of a frame late.
        return Time::time + kTimeEpsilon >= p.until;
    case Routine::Wait::RealSeconds:
        return Time::unscaledTime + kTimeEpsilon >= p.until;
    case Routine::Wait::Until:
        return p.condition && *p.condition && (*p.condition)();
    default:
        // Wait::Other lands here: no frame step ends it, only the end of the awaited routine.
        return false;
    }
}

void RoutineScheduler::Resume(Entry& e) {
    ++depth_;
    e.running = true;
    // Cleared before resuming, since the routine's next await sets its own wait during the call.
    e.h.promise().wait = Routine::Wait::None;
    e.h.resume();
    e.running = false;
    --depth_;
    // Checked before done(), because a routine stopped during its own run must be destroyed here
    // wherever it suspended.
    if (e.dead) {
        if (e.h) e.h.destroy();
        e.h = {};
    } else if (e.h.done()) {
        Finish(e);
    }
}

void RoutineScheduler::Finish(Entry& e) {
    // Read before destroy(), as the id lives in the promise inside the frame.
    uint32_t id = e.h.promise().id;
    e.h.destroy();
    e.h = {};
    e.dead = true;
    for (size_t i = 0; i < entries_.size(); ++i) {
        Entry& w = *entries_[i];
        if (!w.dead && !w.running && w.h.promise().wait == Routine::Wait::Other &&
            w.h.promise().waitingFor == id)
            Resume(w);
    }
}

void RoutineScheduler::ResumeFrame() {
    // Routines started during this step have already run to their first wait, so the step covers
    // just those present at its start.
    size_t n = entries_.size();
    for (size_t i = 0; i < n && i < entries_.size(); ++i) {
        Entry& e = *entries_[i];
        if (!e.dead && !e.running && Ready(e, false)) Resume(e);
    }
    Compact();
}

void RoutineScheduler::ResumeEndOfFrame() {
    size_t n = entries_.size();
    for (size_t i = 0; i < n && i < entries_.size(); ++i) {
        Entry& e = *entries_[i];
        if (!e.dead && !e.running && Ready(e, true)) Resume(e);
    }
    Compact();
}

void RoutineScheduler::Compact() {
    // An outer loop or Resume may still be using the list by index, so entries stay in place until
    // the outermost resume has returned.
    if (depth_ != 0) return;
    size_t kept = 0;
    for (size_t i = 0; i < entries_.size(); ++i) {
        if (entries_[i]->dead)
            spare_.push_back(std::move(entries_[i]));
        else
            entries_[kept++] = std::move(entries_[i]);
    }
    entries_.resize(kept);
}

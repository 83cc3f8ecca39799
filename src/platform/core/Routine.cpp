#include "platform/core/Routine.h"
#include "platform/core/Component.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include <array>
#include <exception>
#include <new>
#include <thread>
#include <vector>

namespace {
// Freed routine frames by size class, for the main thread (routines live
// there; a frame made or freed on another thread bypasses the lists). Made
// before main with room in every list, and never freed, so no frame's start
// or end allocates for the lists themselves and no late routine outlives them.
// The small classes, where the game's routines fall, start stocked (about
// 70 KB), so the first routines of each size started in play take kept
// frames rather than allocating.
constexpr std::size_t kFrameStep = 64, kFrameClasses = 64, kFramesKept = 16;
constexpr std::size_t kStockedClasses = 16, kFramesStocked = 8;
struct FrameLists {
    std::thread::id owner = std::this_thread::get_id();
    std::array<std::vector<void*>, kFrameClasses> free;
    FrameLists() {
        for (std::size_t c = 0; c < kFrameClasses; ++c) {
            free[c].reserve(kFramesKept);
            if (c > 0 && c <= kStockedClasses)
                for (std::size_t i = 0; i < kFramesStocked; ++i)
                    free[c].push_back(::operator new(c* kFrameStep));
        }
    }
};
FrameLists* const frames = new FrameLists;
std::size_t FrameClass(std::size_t size) {
    return (size + kFrameStep - 1) / kFrameStep;
}
bool OnMainThread() {
    return std::this_thread::get_id() == frames->owner;
}
} // namespace

namespace {
// Kept condition holders, made before main like the frame lists.
constexpr std::size_t kHoldersKept = 64, kHoldersStocked = 16;
struct HolderList {
    std::vector<std::function<bool()>*> free;
    HolderList() {
        free.reserve(kHoldersKept);
        for (std::size_t i = 0; i < kHoldersStocked; ++i) free.push_back(new std::function<bool()>);
    }
};
HolderList* const holders = new HolderList;
} // namespace

std::function<bool()>* ConditionHolders::Take() {
    if (holders->free.empty() || !OnMainThread()) return new std::function<bool()>;
    std::function<bool()>* h = holders->free.back();
    holders->free.pop_back();
    return h;
}

void ConditionHolders::Give(std::function<bool()>* holder) noexcept {
    if (!holder) return;
    *holder = nullptr;
    if (!OnMainThread() || holders->free.size() == holders->free.capacity())
        delete holder;
    else
        holders->free.push_back(holder);
}

void* Routine::promise_type::operator new(std::size_t size) {
    const std::size_t c = FrameClass(size);
    if (c >= kFrameClasses) return ::operator new(size);
    auto& list = frames->free[c];
    if (list.empty() || !OnMainThread()) return ::operator new(c* kFrameStep);
    void* p = list.back();
    list.pop_back();
    return p;
}

void Routine::promise_type::operator delete(void* frame, std::size_t size) {
    const std::size_t c = FrameClass(size);
    if (c >= kFrameClasses || !OnMainThread()) return ::operator delete(frame);
    frames->free[c].push_back(frame);
}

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
    if (condition_ && !(*condition_)()) return false;
    ConditionHolders::Give(condition_);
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

#pragma once
#include "platform/core/Ref.h"
#include <coroutine>
#include <cstdint>
#include <functional>
#include <memory>
#include <type_traits>

class Component;

// The holders of awaited conditions, kept for reuse on the main thread: a
// wait on a condition takes one and its end gives it back emptied, so waits
// allocate only when more are pending at once than ever before (and a
// condition too large to sit inside its holder).
struct ConditionHolders {
    static std::function<bool()>* Take();
    static void Give(std::function<bool()>* holder) noexcept;
};
struct GiveConditionBack {
    void operator()(std::function<bool()>* holder) const noexcept {
        ConditionHolders::Give(holder);
    }
};

// A timed routine: a C++20 coroutine started by a component. It runs inside
// StartCoroutine up to its first wait, then is resumed by the frame loop.
class Routine {
public:
    enum class Wait : uint8_t { None, NextFrame, Seconds, RealSeconds, EndOfFrame, Until, Other };
    struct promise_type {
        Wait wait = Wait::None;
        double until = 0;   // Seconds: Time::time; RealSeconds: Time::unscaledTime
        uint64_t frame = 0; // frame the wait began in: never resume in that frame
        std::unique_ptr<std::function<bool()>, GiveConditionBack> condition;
        uint32_t waitingFor = 0; // Other: the id of the awaited routine
        uint32_t id = 0;
        Ref<Component> owner;

        Routine get_return_object() {
            return Routine(std::coroutine_handle<promise_type>::from_promise(*this));
        }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception();
        // Frames are recycled by size, so starting a routine allocates only
        // when more run at once than before.
        static void* operator new(std::size_t size);
        static void operator delete(void* frame, std::size_t size);
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle h) : h_(h) {}
    Routine(Routine&& o) noexcept : h_(o.h_) { o.h_ = {}; }
    Routine& operator=(Routine&& o) noexcept;
    Routine(const Routine&) = delete;
    ~Routine();

    Handle Release() {
        Handle h = h_;
        h_ = {};
        return h;
    }
    bool valid() const { return bool(h_); }

    // Awaiting a routine inside another starts it on the same component and
    // resumes the caller when it ends.
    struct Awaiter {
        Handle child;
        uint32_t childId = 0;
        bool await_ready() const noexcept { return false; }
        bool await_suspend(Handle parent);
        void await_resume() const noexcept {}
    };
    Awaiter operator co_await() && { return Awaiter{Release()}; }

private:
    Handle h_;
};

// The handle StartCoroutine returns; StopCoroutine takes it, and a routine can
// await it.
struct Coroutine {
    uint32_t id = 0;
    explicit operator bool() const { return id != 0; }
    bool await_ready() const noexcept;
    void await_suspend(Routine::Handle h) const noexcept;
    void await_resume() const noexcept {}
};

// Wait this many seconds of scaled time (0 resumes next frame).
struct WaitForSeconds {
    // A constructor, so WaitForSeconds(2.f) builds on compilers without
    // parenthesised aggregate initialisation (clang before 16).
    constexpr WaitForSeconds(float s) : seconds(s) {}
    float seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const noexcept;
    void await_resume() const noexcept {}
};

// Wait this many seconds of real (unscaled) time; runs on while paused.
struct WaitForSecondsRealtime {
    constexpr WaitForSecondsRealtime(float s) : seconds(s) {}
    float seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const noexcept;
    void await_resume() const noexcept {}
};

// Resume in the next frame, in the routine step of the frame loop.
struct NextFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const noexcept;
    void await_resume() const noexcept {}
};

// Resume at the end of this frame, after rendering.
struct WaitForEndOfFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const noexcept;
    void await_resume() const noexcept {}
};

// Resume in the first routine step at which the condition holds (WaitUntil)
// or no longer holds (WaitWhile). The awaiter keeps only a pointer, so it is
// trivially destructible: g++ 12 destroys temporaries of a co_await
// expression twice, so nothing there may own resources. For the same reason a
// condition lambda may capture only trivially destructible things (this,
// handles, numbers); bind any other lambda to a local first.
class ConditionWait {
public:
    bool await_ready();
    void await_suspend(Routine::Handle h) noexcept;
    void await_resume() const noexcept {}

protected:
    template <class F> static std::function<bool()>* Make(F&& f, bool invert) {
        using Fn = std::decay_t<F>;
        static_assert(
            std::is_lvalue_reference_v<F> || std::is_trivially_destructible_v<Fn>,
            "a condition awaited in place must capture only trivially destructible values");
        std::function<bool()>* holder = ConditionHolders::Take();
        if (invert)
            *holder = [f = Fn(f)] { return !f(); };
        else
            *holder = Fn(std::forward<F>(f));
        return holder;
    }
    std::function<bool()>* condition_ = nullptr; // owned until the routine's promise takes it
};

class WaitUntil : public ConditionWait {
public:
    template <class F> explicit WaitUntil(F&& f) { condition_ = Make(std::forward<F>(f), false); }
};

class WaitWhile : public ConditionWait {
public:
    template <class F> explicit WaitWhile(F&& f) { condition_ = Make(std::forward<F>(f), true); }
};

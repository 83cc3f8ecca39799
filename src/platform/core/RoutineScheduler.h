#pragma once
#include "platform/core/Routine.h"
#include <memory>
#include <vector>

// Owns every running routine and resumes them at the frame loop's steps.
class RoutineScheduler {
public:
    RoutineScheduler();
    ~RoutineScheduler();

    // Runs the routine up to its first wait. Returns 0 when it already ended.
    // An `invoked` one is a delayed call, which the owner can cancel or ask
    // about apart from its other routines.
    uint32_t Start(Component& owner, Routine::Handle h, bool invoked = false);
    void Stop(uint32_t id);
    void StopAllOf(const Component* owner);
    void StopInvokesOf(const Component* owner);
    bool IsInvoking(const Component* owner) const;
    void StopAll();
    bool IsRunning(uint32_t id) const;
    size_t Count() const;

    // Frame step: resume routines whose wait (scaled, real, next frame,
    // condition) is over.
    void ResumeFrame();
    // Frame step: resume routines waiting for the end of the frame.
    void ResumeEndOfFrame();

private:
    struct Entry {
        Routine::Handle h;
        Component* owner = nullptr;
        bool invoked = false;
        bool running = false;
        bool dead = false;
    };
    Entry* Find(uint32_t id);
    const Entry* Find(uint32_t id) const;
    bool Ready(const Entry& e, bool endOfFrame) const;
    void Resume(Entry& e);
    void Finish(Entry& e);
    void Compact();
    template <class Pick> void StopEachOf(const Component* owner, Pick pick);

    std::vector<std::unique_ptr<Entry>> entries_;
    std::vector<std::unique_ptr<Entry>> spare_; // finished entries, reused by Start
    std::vector<uint32_t> snapshot_;
    uint32_t nextId_ = 1;
    int depth_ = 0;
};

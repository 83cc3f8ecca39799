/*
 * Turns pointer events into edits of Input's touch list. A call copies the list, changes it and
 * hands it back through SetTouches. ids_ links a device to its finger id from Down until Up or
 * CancelAll, so moves and releases of a device that isn't down are ignored.
 */
#include "platform/input/TouchTracker.h"
#include "platform/input/Input.h"
#include <algorithm>

namespace {
// Finished touches are skipped because they can still be listed after their finger has gone.
Touch* FindTouch(std::vector<Touch>& ts, int id) {
    for (Touch& t : ts)
        if (t.fingerId == id && t.phase != TouchPhase::Ended && t.phase != TouchPhase::Canceled)
            return &t;
    return nullptr;
}

// The finger `id` moved to `pos`: its delta collects the move. Null when it is up.
Touch* MoveTouch(std::vector<Touch>& ts, int id, Vector2 pos) {
    Touch* t = FindTouch(ts, id);
    if (t) {
        // Must run before position changes. Moves from 10 to 13 to 18 add up to a delta of 8.
        t->deltaPosition += pos - t->position;
        t->position = pos;
    }
    return t;
}
} // namespace

void TouchTracker::Down(int64_t device, Vector2 pos) {
    if (ids_.count(device)) return;
    std::vector<Touch> ts = Input::touches();
    int id = 0;
    // Finished touches count as taken too: with 0 ended but still listed and 1 held, the new
    // finger gets 2.
    auto taken = [&](int i) {
        return std::any_of(ts.begin(), ts.end(), [i](const Touch& t) { return t.fingerId == i; });
    };
    while (taken(id)) ++id;
    ids_[device] = id;
    ts.push_back({id, pos, {0, 0}, TouchPhase::Began});
    Input::SetTouches(std::move(ts));
}

void TouchTracker::Move(int64_t device, Vector2 pos) {
    auto it = ids_.find(device);
    if (it == ids_.end()) return;
    std::vector<Touch> ts = Input::touches();
    if (Touch* t = MoveTouch(ts, it->second, pos); t && t->phase == TouchPhase::Stationary)
        t->phase = TouchPhase::Moved;
    Input::SetTouches(std::move(ts));
}

void TouchTracker::Up(int64_t device, Vector2 pos, bool canceled) {
    auto it = ids_.find(device);
    if (it == ids_.end()) return;
    std::vector<Touch> ts = Input::touches();
    if (Touch* t = MoveTouch(ts, it->second, pos))
        t->phase = canceled ? TouchPhase::Canceled : TouchPhase::Ended;
    ids_.erase(it);
    Input::SetTouches(std::move(ts));
}

void TouchTracker::CancelAll() {
    std::vector<Touch> ts = Input::touches();
    // A touch that already ended normally keeps Ended, so its release isn't turned into a cancel.
    for (Touch& t : ts)
        if (t.phase != TouchPhase::Ended) t.phase = TouchPhase::Canceled;
    ids_.clear();
    Input::SetTouches(std::move(ts));
}

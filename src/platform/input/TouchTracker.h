#pragma once
#include "platform/core/Math.h"
#include <cstdint>
#include <unordered_map>

// Feeds pointer events into Input's touches: each device finger gets the
// lowest free finger id, the left mouse button is a finger too (so the game
// plays with a mouse), and several events of one finger within a frame keep
// its Began phase. Positions in pixels, origin bottom-left.
class TouchTracker {
public:
    static constexpr int64_t kMouse = -1; // device id of the mouse "finger"
    void Down(int64_t device, Vector2 pos);
    void Move(int64_t device, Vector2 pos);
    void Up(int64_t device, Vector2 pos, bool canceled = false);
    void CancelAll();

private:
    std::unordered_map<int64_t, int> ids_; // device finger -> Input finger id
};

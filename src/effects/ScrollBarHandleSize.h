#pragma once
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Scrollbar.h"

// Keeps the handle of its object's scroll bar at a fixed size, whatever the
// content length says.
class ScrollBarHandleSize : public Behaviour {
    COMPONENT(ScrollBarHandleSize)
public:
    static constexpr float kHandleSize = 0.06f; // of the track

protected:
    void Update() override {
        if (auto bar = GetComponent<Scrollbar>()) bar->size = kHandleSize;
    }
};

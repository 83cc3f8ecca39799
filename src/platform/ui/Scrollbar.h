#pragma once
#include "platform/ui/Event.h"
#include "platform/ui/Selectable.h"

// A scroll bar: a track with a handle whose size is a fraction of the track
// and whose position is `value` (0..1).
class Scrollbar : public Selectable {
    COMPONENT(Scrollbar)
public:
    float value = 0.f;
    float size = 0.2f; // handle length, of the track
    Ref<RectTransform> handleRect;
    Event<float> onValueChanged;
};

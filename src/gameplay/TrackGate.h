#pragma once
#include "platform/core/Component.h"
#include "platform/ui/Graphic.h"

// The test track's timing gate: counts each time a vehicle body crosses its
// trigger, logs it and shows the count on the HUD.
class TrackGate : public Behaviour {
    COMPONENT(TrackGate)
public:
    Ref<Text> label;
    int crossings = 0;

    void OnTriggerEnter(Collider& other) override;
};

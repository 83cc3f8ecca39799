#pragma once
#include "platform/core/Component.h"
#include "platform/ui/Event.h"

// Fires its configured actions every time its object is shown.
class OnEnableEvent : public Behaviour {
    COMPONENT(OnEnableEvent)
public:
    Event<> OnEnbledEvent;

protected:
    void OnEnable() override { OnEnbledEvent.Invoke(); }
};

#pragma once
#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/ui/Event.h"

class VehicleCamera;
class MobileControls;

struct DragEventData {
    Vector2 delta{0, 0}; // reference pixels since the last drag step
};

// The screen area behind the driving controls: each drag step orbits the
// chase camera and is raised as onDrag; lifting the finger raises onEndDrag.
// Wire an EventTrigger on the same object to it (done in the set-up step).
// When the mobile controls are disabled it deactivates itself.
class CameraDragArea : public Behaviour {
    COMPONENT(CameraDragArea)
public:
    Ref<VehicleCamera> vehicleCamera;
    Ref<MobileControls> controls; // default: MobileControls::instance
    Event<const DragEventData&> onDrag;
    Event<> onEndDrag;

    void DragStep(Vector2 delta);
    void EndDrag();

protected:
    void Awake() override;
    void Update() override;
};

/*
 * Passes drag steps from the object's EventTrigger to the chase camera and then to the onDrag
 * listeners, as long as mobile controls exist and are enabled. The assigned controls are used if
 * there are any, else the shared instance.
 */
#include "platform/vehicle/CameraDragArea.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Selectable.h"
#include "platform/vehicle/MobileControls.h"
#include "platform/vehicle/VehicleCamera.h"

void CameraDragArea::Awake() {
    if (auto trigger = GetComponent<EventTrigger>()) {
        Ref<CameraDragArea> me = self<CameraDragArea>();
        trigger->onDrag.AddListener([me](float dx, float dy) {
            if (me) me->DragStep({dx, dy});
        });
        trigger->onEndDrag.AddListener([me] {
            if (me) me->EndDrag();
        });
    }
}

void CameraDragArea::Update() {
    MobileControls* m = controls ? controls.get() : MobileControls::instance.get();
    // Update stops with the object, so other code has to switch it on again, as
    // MobileControls::Apply does.
    if (!m || !m->controlsEnabled) gameObject()->SetActive(false);
}

void CameraDragArea::DragStep(Vector2 delta) {
    MobileControls* m = controls ? controls.get() : MobileControls::instance.get();
    if (!m || !m->controlsEnabled) return;
    if (vehicleCamera) vehicleCamera->OnDrag(delta);
    onDrag.Invoke(DragEventData{delta});
}

void CameraDragArea::EndDrag() {
    onEndDrag.Invoke();
}

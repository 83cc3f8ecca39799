#pragma once
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Event.h"
#include "platform/ui/Selectable.h"

// Switches between the corner minimap and the full-screen map. `openButton`
// opens the full map and `closeButton` (or the open button again) closes it;
// while it shows, `fullMapMode` is set and the corner map is hidden. Code
// that works on the full map (its pan and pinch) listens to
// onFullMapOpened / onFullMapClosed.
class MinimapSizeManager : public Behaviour {
    COMPONENT(MinimapSizeManager)
public:
    Ref<GameObject> miniMap; // the corner view
    Ref<GameObject> fullMap; // the full-screen panel
    Ref<Button> openButton, closeButton;
    bool fullMapMode = false;
    Event<> onFullMapOpened, onFullMapClosed;

    void OpenFullMap();
    void CloseFullMap();
    void ToggleFullMap();

protected:
    void Awake() override;

private:
    void Show(bool full);
};

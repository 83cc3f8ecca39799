/*
 * Keeps one flag and two views in step: button clicks and direct calls end in Show, and the events
 * fire after the switch, so listeners see the new state.
 */
#include "platform/minimap/MinimapSizeManager.h"

void MinimapSizeManager::Awake() {
    // The callbacks test this reference because the buttons may outlive the manager.
    Ref<MinimapSizeManager> me = self<MinimapSizeManager>();
    if (openButton)
        openButton->onClick.AddListener([me] {
            if (me) me->ToggleFullMap();
        });
    if (closeButton)
        closeButton->onClick.AddListener([me] {
            if (me) me->CloseFullMap();
        });
    // Applies the initial mode without firing events.
    Show(fullMapMode);
}

void MinimapSizeManager::OpenFullMap() {
    if (fullMapMode) return;
    Show(true);
    onFullMapOpened.Invoke();
}

void MinimapSizeManager::CloseFullMap() {
    if (!fullMapMode) return;
    Show(false);
    onFullMapClosed.Invoke();
}

void MinimapSizeManager::ToggleFullMap() {
    if (fullMapMode)
        CloseFullMap();
    else
        OpenFullMap();
}

void MinimapSizeManager::Show(bool full) {
    fullMapMode = full;
    if (fullMap) fullMap->SetActive(full);
    if (miniMap) miniMap->SetActive(!full);
}

#pragma once
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"

// Pauses the level through the pause flow when the app loses the focus or
// goes to the background while the player is driving (when the Pause button
// could be pressed); coming back finds the pause screen. On the gameplay
// controller's object.
class PauseWhenAway : public Behaviour {
    COMPONENT(PauseWhenAway)
public:
    Ref<GameObject> PauseButton;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    bool CanPause() const;
    int subscription_ = 0;
};

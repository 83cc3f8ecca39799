#pragma once

// Scenery that reacts to the chase camera's volume: entered, still inside on
// a physics step, left.
class IInteractable {
public:
    virtual ~IInteractable() = default;
    virtual void OnInteractEnter() = 0;
    virtual void OnInteractStay() = 0;
    virtual void OnInteractExit() = 0;
};

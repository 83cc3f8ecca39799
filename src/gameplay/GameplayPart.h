#pragma once
#include "platform/core/Component.h"

class GameplayScript;

// A concern of the level run: a component on the gameplay controller's object,
// with its own state, reaching the controller and the other concerns through it.
class GameplayPart : public Behaviour {
protected:
    GameplayScript& gs() const;
};

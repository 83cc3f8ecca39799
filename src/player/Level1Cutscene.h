#pragma once
#include "platform/core/Component.h"

// The first level's cut scene: waits at its start.
class Level1Cutscene : public Behaviour {
    COMPONENT(Level1Cutscene)
protected:
    void Start() override { StartCoroutine(Intro()); }

private:
    Routine Intro() { co_await WaitForSeconds(5.f); }
};

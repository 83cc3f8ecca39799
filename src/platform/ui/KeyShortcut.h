#pragma once
#include "platform/core/Component.h"
#include <string>
#include <vector>

// Keys (keyboard or gamepad button names) that press the Button on this
// object as a finger would: down presses it and clicks, up releases it, and
// only while the button could be tapped. When several usable buttons share a
// key, the one made last (drawn on top, as a pause panel over the dashboard)
// takes the press.
class KeyShortcut : public Behaviour {
    COMPONENT(KeyShortcut)
public:
    std::vector<std::string> keys;

protected:
    void Update() override;
    void LateUpdate() override;
    void OnDisable() override;

private:
    void Release();
    std::string held_; // the key holding the button down, if any
};

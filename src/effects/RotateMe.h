#pragma once
#include "platform/core/Component.h"

// A constant spinner: turns its object about its own axes every frame.
class RotateMe : public Behaviour {
    COMPONENT(RotateMe)
public:
    float xSpeed = 0.f, ySpeed = 0.f, zSpeed = 0.f; // degrees per frame

protected:
    void Update() override { transform().Rotate({xSpeed, ySpeed, zSpeed}); }
};

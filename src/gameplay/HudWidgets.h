#pragma once
#include "platform/core/Component.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Selectable.h"

class VehicleController;

// Keeps its rectangle on the screen's safe area: it fills its parent less the
// device's insets (a notch, rounded corners), converted to the canvas's
// reference pixels every frame.
class SafeAreaFitter : public Behaviour {
    COMPONENT(SafeAreaFitter)
protected:
    void Update() override;
};

// Keeps a widget anchored to an edge or corner off the device's insets: its
// placement is moved in from the insets on the sides it is anchored to.
class SafeAreaShift : public Behaviour {
    COMPONENT(SafeAreaShift)
protected:
    void Start() override;
    void Update() override;

private:
    Vector2 base_{0, 0};
};

// The speed, the gear and a speed arc for the bus the player drives.
class DriveCluster : public Behaviour {
    COMPONENT(DriveCluster)
public:
    Ref<Text> speedText, gearText;
    Ref<Image> speedArc;     // radial fill: 0 at rest, 1 at fullScale
    float fullScale = 100.f; // km/h

    static std::string GearName(const VehicleController& v);

protected:
    void Update() override;
};

// Lights the on-screen pedals whenever the pedal is pressed, by a finger, the
// keyboard or a gamepad: each pedal's image is drawn at `lit` strength.
class PedalLights : public Behaviour {
    COMPONENT(PedalLights)
public:
    Ref<Image> gas, brake, handbrake;
    float idleAlpha = 0.7f, litAlpha = 1.f;

protected:
    void Update() override;
};

// Shows `mark` while `button` cannot be pressed: the in-level weather's
// buttons lock the weather that is on, so the locked one is the selected one.
class MarkWhenLocked : public Behaviour {
    COMPONENT(MarkWhenLocked)
public:
    Ref<Button> button;
    Ref<GameObject> mark;

protected:
    void Update() override;
};

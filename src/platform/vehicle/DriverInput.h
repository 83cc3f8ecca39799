#pragma once

// What the player asks of the vehicle this step, from every source at once:
// the keyboard (arrows or WASD, Space for the handbrake), gamepad axes
// ("Steer", "Throttle", "Brake" fed by the front end) and the on-screen
// controls. The strongest source wins on each axis.
struct DriverInput {
    float steer = 0.f;    // -1 left .. 1 right
    float throttle = 0.f; // 0..1
    float brake = 0.f;    // 0..1
    bool handbrake = false;

    static DriverInput Read();
};

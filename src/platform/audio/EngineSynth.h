#pragma once
#include "platform/audio/AudioGenerator.h"
#include <cstdint>

// A combustion engine's sound: the firing frequency (revs x cylinders / 2, a
// four-stroke) with its harmonics, a half-order rumble from the cam, and
// combustion noise in bursts on each firing. Load (0..1) brightens the tone
// and raises the noise and the level. Revs and load glide to new values, so
// a jump of the revs is a quick sweep, not a click.
class EngineSynth : public AudioGenerator {
public:
    int cylinders = 6;
    float glideSeconds = 0.08f; // time constant of the revs and load

    void SetRpm(float rpm) { targetRpm_ = rpm < 0.f ? 0.f : rpm; }
    void SetLoad(float load) { targetLoad_ = load < 0.f ? 0.f : load > 1.f ? 1.f : load; }
    // Jumps to the targets at once (a fresh start).
    void Settle();
    float FiringFrequency() const; // Hz at the current revs

    void Generate(float* out, int frames, int sampleRate) override;

private:
    float targetRpm_ = 650.f, targetLoad_ = 0.f;
    float rpm_ = 650.f, load_ = 0.f;
    double phase_ = 0.0; // cam cycles (two crank turns), 0..1
    float noiseLow_ = 0.f;
    uint32_t noiseState_ = 0x2545f491u;
};

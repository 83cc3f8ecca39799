#pragma once

// Turns the live audio sources into sound. The null mixer only advances play
// positions, so isPlaying reads the same with or without a device.
class AudioMixer {
public:
    virtual ~AudioMixer() = default;
    // Called once a frame with the real (unscaled) frame time.
    virtual void Update(float realDelta) = 0;
    virtual const char* Name() const = 0;
};

class NullMixer : public AudioMixer {
public:
    void Update(float realDelta) override;
    const char* Name() const override { return "null"; }
};

#pragma once
#include "platform/audio/AudioMixer.h"
#include <memory>
#include <vector>

// Positional sound on OpenAL Soft. Every live AudioSource gets a voice: 3D
// sources (spatialBlend 0.5 and up) sound from their object's place in the
// world, fading from minDistance to maxDistance, with Doppler from the
// motion of source and listener; plain sources play at the listener (radio,
// UI). Generators stream through a short queue of buffers. Without a sound
// card the same voices play into memory on OpenAL's loopback device (the
// null device), so the game hears nothing and behaves the same. Going to the
// background pauses the device.
class OpenAlMixer : public AudioMixer {
public:
    enum class Output { System, Null };
    static constexpr int kSampleRate = 44100;

    // System falls back to the null device (with a log line) when no sound
    // card opens. Null when OpenAL cannot run at all.
    static std::unique_ptr<OpenAlMixer> Create(Output output);
    ~OpenAlMixer() override;

    void Update(float realDelta) override;
    const char* Name() const override;
    // On the null device: the stereo frames (left, right interleaved) that
    // the last Update played. Empty with a sound card.
    const std::vector<float>& rendered() const;

private:
    OpenAlMixer();
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

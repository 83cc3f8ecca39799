#pragma once

// Sound made as it plays (an engine whose note follows its revs) instead of
// a recorded clip. The mixer pulls mono samples on the main thread.
class AudioGenerator {
public:
    virtual ~AudioGenerator() = default;
    // Writes `frames` mono samples in [-1, 1] at `sampleRate`.
    virtual void Generate(float* out, int frames, int sampleRate) = 0;
};

#pragma once
#include <vector>

class AudioSource;

// The mixing arithmetic, apart from any device: sums the audible sources
// (volume, pitch, loop, one-shots) into a mono buffer, scales by the master
// volume and clips to [-1, 1]. Reads play positions without moving them; the
// caller advances the sources by the same span afterwards.
namespace MixBuffer {
void Mix(const std::vector<AudioSource*>& sources, float masterVolume, int outputRate, float* out,
         int frames);
} // namespace MixBuffer

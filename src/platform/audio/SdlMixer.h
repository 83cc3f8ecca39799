#pragma once
#include "platform/audio/AudioMixer.h"
#include <memory>

// The sound device mixer: mixes on the main thread once a frame and queues
// the result to the SDL device, so nothing is shared with the audio thread.
// Without a sound device it falls back to SDL's silent "dummy" device (one
// log line) and plays on, unheard.
std::unique_ptr<AudioMixer> CreateSdlMixer();

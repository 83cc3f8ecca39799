#pragma once
#include "app/CommandLine.h"
#include "platform/audio/AudioMixer.h"
#include "platform/core/FrontEnd.h"
#include <memory>

// The window and sound device for a run: null / the null mixer when headless
// or when no window can be made.
std::unique_ptr<FrontEnd> MakeFrontEnd(const GameOptions& options);
std::unique_ptr<AudioMixer> MakeMixer(bool headless);

#pragma once
#include "platform/audio/AudioSource.h"
#include "platform/core/GameObject.h"
#include <string>

// Sound sources with the game's synthesized clips, by clip name.
namespace SoundBank {
// The clip of that name, or null (with a log line) when there is none.
AudioClipPtr Clip(const std::string& clipName);
// A child object `name` of `parent` holding a source with that clip.
AudioSource* Source(GameObject* parent, const std::string& name, const std::string& clipName,
                    bool loop);
} // namespace SoundBank

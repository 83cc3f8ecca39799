#pragma once
#include "platform/audio/AudioClip.h"
#include <string>
#include <vector>

// The game's sounds, synthesized at first use instead of loaded from files:
// "click", "click2", "chime", "beep", "horn1".."horn3", "engine_loop",
// "gear_shift", "door", "thunder", "rain_loop", "city_ambience_loop", "menu_theme",
// "radio1".."radio3",
// "buy", "reward", "alarm", "scream". Loops ("_loop", "menu_theme", radios)
// join seamlessly. Clips are cached; unknown names give null and a log line.
// A low-memory event drops the cached clips that nothing holds.
struct SynthClips {
    static AudioClipPtr Get(const std::string& name);
    // Forgets the clips no one else holds; returns how many.
    static size_t DropUnused();
    static const std::vector<std::string>& Names();
};

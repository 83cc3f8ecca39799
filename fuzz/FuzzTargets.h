#pragma once
#include <cstddef>
#include <cstdint>

// What the fuzzers feed hostile bytes to. Each entry takes any input and must
// neither crash, hang, leak nor trip a sanitizer; it returns 0. The fuzz
// preset links each into a libFuzzer binary (fuzz_NAME); the normal test run
// replays the inputs kept under tests/fuzz-corpus/NAME through the same code.
namespace Fuzz {
// A map file, loaded and built into the world of each mode that accepts it
// (the City with its minimap graph and walkable surface, the Highway, the
// Offroad), and a level file, from the same bytes.
int LevelFiles(const uint8_t* data, size_t size);
// The saved-preference store: the bytes as the file itself, or as rows of
// every type and garbage written into a valid store; then opened and used.
int SavedStore(const uint8_t* data, size_t size);
// The command line, NUL-separated words, with its --set-pref writes applied.
int SetPref(const uint8_t* data, size_t size);
// A walkable-surface cache file (as it is, or as a payload under a sound
// header), read by the bake and queried.
int NavCache(const uint8_t* data, size_t size);
// A tester script's text.
int TesterScriptText(const uint8_t* data, size_t size);

struct Target {
    const char* name; // also the folder of its kept inputs
    int (*run)(const uint8_t*, size_t);
};
inline constexpr Target kTargets[] = {{"level_files", LevelFiles},
                                      {"saved_store", SavedStore},
                                      {"set_pref", SetPref},
                                      {"tester_script", TesterScriptText},
                                      {"nav_cache", NavCache}};
} // namespace Fuzz

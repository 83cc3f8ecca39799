/*
 * Splits the input at NUL bytes into command-line words, parses them and applies the preference
 * writes to the in-memory store.
 */
#include "app/CommandLine.h"
#include "fuzz/FuzzTargets.h"
#include "platform/core/Log.h"
#include "platform/prefs/PlayerPrefs.h"
#include <string>
#include <vector>

namespace Fuzz {
int SetPref(const uint8_t* data, size_t size) {
    Log::SetQuiet(true);
    std::vector<std::string> words{"busgame"};
    std::string word;
    for (size_t i = 0; i < size; ++i) {
        if (data[i] == 0) {
            words.push_back(word);
            word.clear();
        } else {
            word += char(data[i]);
        }
    }
    // The last word has no terminator and is added even when empty.
    words.push_back(word);
    std::vector<const char*> argv;
    // The pointers refer into words, which must not change from here on.
    for (const auto& w : words) argv.push_back(w.c_str());
    GameOptions options;
    std::string error;
    if (!ParseCommandLine(int(argv.size()), argv.data(), &options, &error)) return 0;
    PlayerPrefs::UseMemory();
    (void)ApplyPrefWrites(options.setPrefs, &error);
    PlayerPrefs::UseMemory();
    return 0;
}
} // namespace Fuzz

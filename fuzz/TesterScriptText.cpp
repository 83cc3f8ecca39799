/*
 * Parses the whole input as a tester script and ignores the verdict, so the script is never
 * played.
 */
#include "app/TesterScript.h"
#include "fuzz/FuzzTargets.h"
#include "platform/core/Log.h"
#include <string>

namespace Fuzz {
int TesterScriptText(const uint8_t* data, size_t size) {
    Log::SetQuiet(true);
    TesterScript script;
    std::string error;
    (void)script.Parse(std::string(reinterpret_cast<const char*>(data), size), &error);
    return 0;
}
} // namespace Fuzz

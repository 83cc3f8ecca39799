/*
 * Measures milliseconds from a steady-clock reading taken during static initialisation and, while
 * switched on, logs them beside the caller's label.
 */
#include "platform/core/StartupTrace.h"
#include "platform/core/Log.h"
#include <atomic>
#include <chrono>
#include <cstdio>
#include <string>

namespace {
const auto processStart = std::chrono::steady_clock::now();
std::atomic<bool> enabled{false};
} // namespace

double StartupTrace::MsSinceStart() {
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() -
                                                     processStart)
        .count();
}

void StartupTrace::Mark(std::string_view what) {
    if (!enabled) return;
    // The fixed text takes 7 characters, leaving 24 for the number; snprintf cuts anything longer.
    char at[32];
    std::snprintf(at, sizeof at, " at %.1f ms", MsSinceStart());
    Log::Info(std::string("startup: ").append(what).append(at));
}

void StartupTrace::SetEnabled(bool on) {
    enabled = on;
}

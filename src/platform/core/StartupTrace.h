#pragma once
#include <string_view>

// Where the time goes between the process start and the first frame on
// screen. The clock starts before main (while the program's statics are made).
namespace StartupTrace {
// Milliseconds since the process started.
double MsSinceStart();
// While on, logs "startup: WHAT at N.N ms" (off unless --log-time).
void Mark(std::string_view what);
void SetEnabled(bool on);
} // namespace StartupTrace

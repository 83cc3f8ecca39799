#pragma once
#include <string>
#include <string_view>
#include <vector>

// The diagnostic log: plain lines to standard error and, once a file is set,
// appended to it. Tests can capture the lines.
namespace Log {
void Info(std::string_view line);
void Warning(std::string_view line);
void Error(std::string_view line);
void SetFile(const std::string& path);
void SetQuiet(bool quiet); // keep lines off standard error (tests)
// Prefixes each line of the file with "[frame N, t=S.SSS s] ", the values the
// main thread last stamped (once a frame); false turns it off.
void SetFileTimestamps(bool on);
void StampFrame(long long frame, double gameTime);
// Captured lines since the last StartCapture (for tests and the script runner).
void StartCapture();
const std::vector<std::string>& Captured();
void StopCapture();
} // namespace Log

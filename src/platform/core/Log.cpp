#include "platform/core/Log.h"
#include <atomic>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <mutex>

namespace {
// Built on first use, so a line logged during static initialisation finds the stream ready.
std::ofstream& File() {
    static std::ofstream f;
    return f;
}
bool quiet = false;
bool capturing = false;
std::atomic<bool> timestamps{false};
// Read by loading workers as they log, hence atomic.
std::atomic<long long> stampFrame{0};
std::atomic<double> stampTime{0};

// Into the caller's buffer, so a stamped line makes no string.
const char* Timestamp(char (&buf)[64]) {
    std::snprintf(buf, sizeof buf, "[frame %lld, t=%.3f s] ", stampFrame.load(), stampTime.load());
    return buf;
}
std::vector<std::string>& Lines() {
    static std::vector<std::string> lines;
    return lines;
}
// Loading workers log too (a scene's preparation runs off the main thread).
std::mutex& Guard() {
    static std::mutex m;
    return m;
}
void Write(std::string_view prefix, std::string_view line) {
    std::lock_guard lock(Guard());
    // Written in pieces: a line logged in play makes no string of its own
    // unless it is kept.
    if (!quiet) std::cerr << prefix << line << '\n';
    if (File().is_open()) {
        char stamp[64];
        File() << (timestamps ? Timestamp(stamp) : "") << prefix << line << std::endl;
    }
    if (capturing) Lines().push_back(std::string(prefix).append(line));
}
} // namespace

void Log::Info(std::string_view line) {
    Write("", line);
}
void Log::Warning(std::string_view line) {
    Write("warning: ", line);
}
void Log::Error(std::string_view line) {
    Write("error: ", line);
}
void Log::SetFile(const std::string& path) {
    // A stream that is open cannot be opened again, so the old file is closed first.
    File().close();
    File().open(path, std::ios::app);
}
void Log::SetQuiet(bool q) {
    quiet = q;
}
void Log::SetFileTimestamps(bool on) {
    timestamps = on;
}
void Log::StampFrame(long long frame, double gameTime) {
    stampFrame = frame;
    stampTime = gameTime;
}
void Log::StartCapture() {
    Lines().clear();
    capturing = true;
}
const std::vector<std::string>& Log::Captured() {
    return Lines();
}
void Log::StopCapture() {
    capturing = false;
}

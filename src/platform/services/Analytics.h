#pragma once
#include <string>

// Analytics events, appended as JSON lines to a file in the data folder.
namespace Analytics {
void SetFile(const std::string& path); // empty: events are only counted
void LogEvent(const std::string& name);
void LogEvent(const std::string& name, const std::string& parameter, const std::string& value);
void LogEvent(const std::string& name, const std::string& parameter, double value);
} // namespace Analytics

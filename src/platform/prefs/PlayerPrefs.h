#pragma once
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <variant>

// The persistent key-value store of ints, floats and strings. Reads come from
// an in-memory copy; writes are visible at once and reach storage in one
// transaction at the end of the frame that made them (and on Flush). Reading a
// key as another type than it was written returns the default.
namespace PlayerPrefs {
using Value = std::variant<int, float, std::string>;

int GetInt(std::string_view key, int defaultValue = 0);
float GetFloat(std::string_view key, float defaultValue = 0.f);
std::string GetString(std::string_view key, const std::string& defaultValue = "");
void SetInt(std::string_view key, int value);
void SetFloat(std::string_view key, float value);
void SetString(std::string_view key, const std::string& value);
bool HasKey(std::string_view key);
void DeleteKey(std::string_view key);
void DeleteAll();
const std::map<std::string, Value, std::less<>>& All();

// Writes the changes of this frame (one transaction); called by the frame loop.
void CommitFrame();
// Same, for pause, focus loss and quit.
void Flush();

// Backends. OpenFile logs and moves aside a file it cannot read, then starts a
// fresh one there; if even that fails it falls back to memory. Returns false
// when it fell back to memory.
bool OpenFile(const std::string& path);
void UseMemory();
void Close();
std::string StoragePath(); // empty for the memory store
} // namespace PlayerPrefs

#pragma once
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <variant>

// The persistent key-value store of ints, floats and strings. Reads come from
// an in-memory copy; writes are visible at once and reach storage in one
// transaction at the end of the frame that made them (and on Flush). A key
// read as another type than it holds reads as its value when that converts
// exactly ("5000" as an int is 5000, 3.0 is 3, 42 as a string is "42");
// otherwise it reads as the default, with one warning, and stays stored as
// it is until the game writes the key.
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
// While saving fails, changes stay in memory and are retried with backoff
// (1 s doubling to 30 s), with one log line when saving stops and one when
// it works again.
void CommitFrame();
// Same, for pause, focus loss and quit: these retry at once.
void Flush();
// Whether the store file cannot be written right now (changes wait).
bool SaveFailing();

// Backends. OpenFile moves aside a file SQLite reports as damaged or foreign
// (logged) and starts a fresh one there. A file it cannot write for any other
// reason (a full disk, a read-only folder) is read as it is and SaveFailing()
// holds until a retry can write it. Returns false in that case.
bool OpenFile(const std::string& path);
void UseMemory();
void Close();
std::string StoragePath(); // empty for the memory store
} // namespace PlayerPrefs

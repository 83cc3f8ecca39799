#pragma once
#include <cstdint>
#include <string>

// Clock ticks stored as decimal text in the saved state.
namespace ClockTicks {
// Parses an unsigned decimal; text that is not one reads as 0 ("claimable
// now") and logs a line naming the key, rather than failing.
uint64_t Parse(const std::string& text, const std::string& key);
std::string ToText(uint64_t ticks);
// Whole milliseconds from `then` to now; a clock set back wraps to a huge
// elapsed time, as unsigned arithmetic does.
uint64_t MillisecondsSince(uint64_t then);
} // namespace ClockTicks

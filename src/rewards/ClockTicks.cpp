/*
 * Converts tick counts to and from decimal text and measures elapsed time from them.
 */
#include "rewards/ClockTicks.h"
#include "platform/core/Log.h"
#include "platform/services/Application.h"
#include <charconv>

namespace ClockTicks {
uint64_t Parse(const std::string& text, const std::string& key) {
    uint64_t v = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
    // from_chars accepts a leading number, so "12x" parses as 12; the end test rejects it.
    if (ec != std::errc() || end != text.data() + text.size() || text.empty()) {
        Log::Warning("\"" + key + "\" holds no tick count ('" + text + "'); read as 0");
        return 0;
    }
    return v;
}

std::string ToText(uint64_t ticks) {
    return std::to_string(ticks);
}

uint64_t MillisecondsSince(uint64_t then) {
    // A millisecond is 10000 ticks; 25000 ticks give 2, the remainder dropped.
    return (LocalClock::NowTicks() - then) / 10000u;
}
} // namespace ClockTicks

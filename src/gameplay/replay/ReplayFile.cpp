/*
 * Turns a recorded run into one block of bytes and back. Encode writes the magic, the header, the
 * steps, the taps and last a checksum of all before it; Decode reads the same fields in the same
 * order, so a change to one needs its match in the other. Decode tests identity, version, length
 * and checksum before it reads a step, and fills a local copy that replaces the object only at the
 * end, so a failed read leaves the object as it was.
 */
#include "gameplay/replay/ReplayFile.h"
#include <algorithm>
#include <cmath>
#include <cstring>

namespace {
constexpr char Magic[8] = {'B', 'U', 'S', 'R', 'P', 'L', 'A', 'Y'};
// Sixteen bytes: the seed, four one-byte fields and the two counts. The version and this size
// field lie outside it, hence the separate 4 in the size sums.
constexpr std::uint16_t HeaderBytes = 4 + 4 * 1 + 4 + 4;
constexpr size_t StepBytes = 4, TapBytes = 6, ChecksumBytes = 4;

std::uint32_t Fnv1a(std::span<const std::uint8_t> bytes) {
    std::uint32_t h = 2166136261u;
    for (std::uint8_t b : bytes) h = (h ^ b) * 16777619u;
    return h;
}

struct Writer {
    std::vector<std::uint8_t>& out;
    void u8(std::uint8_t v) { out.push_back(v); }
    void u16(std::uint16_t v) {
        for (int i = 0; i < 2; ++i) out.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
    }
    void u32(std::uint32_t v) {
        for (int i = 0; i < 4; ++i) out.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
    }
};

// Reads from a span it has already checked is long enough.
struct Reader {
    std::span<const std::uint8_t> in;
    size_t at = 0;
    std::uint8_t u8() { return in[at++]; }
    std::uint16_t u16() {
        std::uint16_t v = static_cast<std::uint16_t>(in[at] | in[at + 1] << 8);
        at += 2;
        return v;
    }
    std::uint32_t u32() {
        std::uint32_t v = 0;
        // The cast comes before the shift because a byte of 128 or more moved up 24 bits would not
        // fit a signed int.
        for (int i = 0; i < 4; ++i) v |= std::uint32_t(in[at + i]) << (8 * i);
        at += 4;
        return v;
    }
};

// NaN and the infinities become 0 first, since rounding NaN gives no defined result. An input of
// 0.5 gives 127.5, stored as 128.
std::uint8_t Unit(float v) {
    return static_cast<std::uint8_t>(
        std::lround(std::clamp(std::isfinite(v) ? v : 0.f, 0.f, 1.f) * 255.f));
}

bool Fail(std::string* error, std::string what) {
    if (error) *error = std::move(what);
    return false;
}
} // namespace

ReplayStep ReplayStep::From(float steer, float throttle, float brake, bool handbrake) {
    ReplayStep s;
    // Scaling by 127 keeps -128 out of the stored range, so Decode can treat that value as damage.
    // A steer of 0.5 gives 63.5, stored as 64.
    const float st = std::clamp(std::isfinite(steer) ? steer : 0.f, -1.f, 1.f);
    s.steer = static_cast<std::int8_t>(std::lround(st * 127.f));
    s.throttle = Unit(throttle);
    s.brake = Unit(brake);
    s.flags = handbrake ? Handbrake : 0;
    return s;
}

std::vector<std::uint8_t> ReplayFile::Encode() const {
    std::vector<std::uint8_t> out(Magic, Magic + sizeof Magic);
    out.reserve(sizeof Magic + 4 + HeaderBytes + steps.size() * StepBytes + taps.size() * TapBytes +
                ChecksumBytes);
    Writer w{out};
    w.u16(Version);
    w.u16(HeaderBytes);
    w.u32(seed);
    for (std::uint8_t v : {mode, level, bus, weather}) w.u8(v);
    w.u32(static_cast<std::uint32_t>(steps.size()));
    w.u32(static_cast<std::uint32_t>(taps.size()));
    for (const ReplayStep& s : steps) {
        w.u8(static_cast<std::uint8_t>(s.steer));
        w.u8(s.throttle);
        w.u8(s.brake);
        w.u8(s.flags);
    }
    for (const ReplayTap& t : taps) {
        w.u32(t.step);
        w.u8(t.control);
        w.u8(t.argument);
    }
    // The hash is computed before u32 appends its bytes, so it does not cover itself.
    w.u32(Fnv1a(out));
    return out;
}

bool ReplayFile::Decode(std::span<const std::uint8_t> bytes, int controlCount, std::string* error) {
    const size_t fixed = sizeof Magic + 4 + HeaderBytes + ChecksumBytes;
    if (bytes.size() < sizeof Magic || std::memcmp(bytes.data(), Magic, sizeof Magic) != 0)
        return Fail(error, "not a replay file");
    if (bytes.size() < sizeof Magic + 4)
        return Fail(error, "truncated: " + std::to_string(bytes.size()) + " bytes");
    Reader r{bytes, sizeof Magic};
    const std::uint16_t version = r.u16(), header = r.u16();
    // Tested before the full length, so a short file of another version is reported by its version
    // and not as truncated.
    if (version != Version)
        return Fail(error, "version " + std::to_string(version) + ", this game reads version " +
                               std::to_string(Version));
    if (header != HeaderBytes) return Fail(error, "damaged header");
    if (bytes.size() < fixed)
        return Fail(error, "truncated: " + std::to_string(bytes.size()) + " bytes");
    ReplayFile f;
    f.seed = r.u32();
    f.mode = r.u8();
    f.level = r.u8();
    f.bus = r.u8();
    f.weather = r.u8();
    const std::uint64_t stepCount = r.u32(), tapCount = r.u32();
    // Summed in 64 bits, where even the largest 32-bit counts cannot wrap. Two steps and one tap
    // give 32 + 8 + 6 = 46 bytes.
    const std::uint64_t expected = fixed + stepCount * StepBytes + tapCount * TapBytes;
    if (bytes.size() != expected)
        return Fail(error, (bytes.size() < expected ? "truncated: " : "trailing bytes: ") +
                               std::to_string(bytes.size()) + " bytes, the header gives " +
                               std::to_string(expected));
    const size_t body = bytes.size() - ChecksumBytes;
    Reader sum{bytes, body};
    if (sum.u32() != Fnv1a(bytes.first(body))) return Fail(error, "damaged (checksum mismatch)");
    // The exact length match above bounds this allocation by the size of the input.
    f.steps.resize(stepCount);
    for (ReplayStep& s : f.steps) {
        s.steer = static_cast<std::int8_t>(r.u8());
        s.throttle = r.u8();
        s.brake = r.u8();
        s.flags = r.u8();
        if (s.steer == -128 || s.flags & ~ReplayStep::Handbrake)
            return Fail(error, "damaged step " + std::to_string(&s - f.steps.data()));
    }
    f.taps.resize(tapCount);
    std::uint32_t lastStep = 0;
    for (ReplayTap& t : f.taps) {
        t.step = r.u32();
        t.control = r.u8();
        t.argument = r.u8();
        // Equal steps pass, so several taps may come before one step. A tap may also follow the
        // last step: with 100 steps, 100 passes and 101 fails.
        if (t.step < lastStep || t.step > stepCount)
            return Fail(error, "tap " + std::to_string(&t - f.taps.data()) + " out of order");
        if (t.control >= controlCount)
            return Fail(error, "tap " + std::to_string(&t - f.taps.data()) + " names no control (" +
                                   std::to_string(t.control) + ")");
        lastStep = t.step;
    }
    *this = std::move(f);
    return true;
}

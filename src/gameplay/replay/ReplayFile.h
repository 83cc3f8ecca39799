#pragma once
#include <cstdint>
#include <span>
#include <string>
#include <vector>

// A recorded level run: what it was started with, then each fixed step's
// driving inputs and each tap on a gameplay control, enough to play the run
// back exactly (the game is deterministic for a seed and its inputs).
//
// The file, little-endian:
//   "BUSRPLAY"  magic, 8 bytes
//   u16 version, u16 header bytes after this field (14 in version 1)
//   u32 seed, u8 mode, u8 level (0-based), u8 bus, u8 weather
//   u32 step count, u32 tap count
//   steps: i8 steer (-127..127), u8 throttle, u8 brake, u8 flags (bit 0 handbrake)
//   taps:  u32 step, u8 control, u8 argument
//   u32 FNV-1a of every byte before it
// About 4 bytes a step: an hour at 50 steps a second is 0.7 MB.
struct ReplayStep {
    std::int8_t steer = 0;
    std::uint8_t throttle = 0, brake = 0;
    std::uint8_t flags = 0;
    static constexpr std::uint8_t Handbrake = 1;

    // The step's inputs, quantized as they are stored: a recorded run drives
    // with these values, so its playback meets the same numbers.
    static ReplayStep From(float steer, float throttle, float brake, bool handbrake);
    float Steer() const { return steer / 127.f; }
    float Throttle() const { return throttle / 255.f; }
    float Brake() const { return brake / 255.f; }
    bool HandbrakeOn() const { return flags & Handbrake; }
    bool operator==(const ReplayStep&) const = default;
};

struct ReplayTap {
    std::uint32_t step = 0;    // the fixed step it came before
    std::uint8_t control = 0;  // which gameplay control (the game's numbering)
    std::uint8_t argument = 0; // e.g. which horn
    bool operator==(const ReplayTap&) const = default;
};

struct ReplayFile {
    static constexpr std::uint16_t Version = 1;

    std::uint32_t seed = 1;
    std::uint8_t mode = 0, level = 0, bus = 0, weather = 0;
    std::vector<ReplayStep> steps;
    std::vector<ReplayTap> taps;

    std::vector<std::uint8_t> Encode() const;
    // Reads `bytes`; on any fault returns false with `error` saying what is
    // wrong (truncated, not a replay, another version, damaged, taps out of
    // order or past the steps, a control past `controlCount`).
    bool Decode(std::span<const std::uint8_t> bytes, int controlCount, std::string* error);
    bool operator==(const ReplayFile&) const = default;
};

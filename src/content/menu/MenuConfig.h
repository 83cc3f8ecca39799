#pragma once
#include <array>

// The numbers the menu scene configures on its components: prices, stats,
// video counts and cool-downs. A level run pays 1000 coins, so the first bus
// takes three runs and the last one about eighteen.
namespace MenuConfig {
inline constexpr int kBuses = 7;
inline constexpr std::array<const char*, kBuses> BusNames = {
    "CITY HOPPER",   "METRO LINK",       "SCHOOL RUNNER", "COASTAL COACH",
    "DOUBLE DECKER", "MOUNTAIN TREKKER", "EXPRESS LINER"};
inline constexpr std::array<int, kBuses> BusPrice = {0, 2500, 4000, 6000, 9000, 13000, 18000};
inline constexpr std::array<int, kBuses> BusVideos = {0, 1, 2, 2, 3, 3, 4};
inline constexpr std::array<int, kBuses> Speed = {45, 55, 50, 75, 60, 65, 95};
inline constexpr std::array<int, kBuses> Handling = {70, 65, 60, 60, 45, 80, 75};
inline constexpr std::array<int, kBuses> Brake = {55, 60, 70, 65, 60, 75, 90};
inline constexpr std::array<int, kBuses> Grip = {50, 55, 60, 60, 55, 95, 80};
inline constexpr std::array<int, kBuses> Skill = {20, 35, 45, 60, 70, 80, 100};

// The second garage shows the first five buses and charges from "Coin".
inline constexpr int kAltVehicles = 5;

// Cool-downs of the five timed reward buttons, milliseconds: main menu free
// coins, level list free coins, garage free coins, shop video, calendar skip.
inline constexpr std::array<float, 6> TimerMs = {0, 180000, 180000, 180000, 300000, 600000};

// The daily calendar's wait between claims.
inline constexpr int kDailyWaitSeconds = 24 * 3600;
// The configured device memory the settings' Default button goes by.
inline constexpr float kDeviceMemMb = 4096.f;
} // namespace MenuConfig

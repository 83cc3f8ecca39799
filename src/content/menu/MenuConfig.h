#pragma once
#include "app/BusCatalogue.h"
#include <array>

// The numbers the menu scene configures on its components: prices, stats,
// video counts and cool-downs. A level run pays 1000 coins, so the first bus
// takes three runs and the last one about eighteen.
namespace MenuConfig {
// The buses' names, prices, video counts and stats are in the bus catalogue
// (app/BusCatalogue.h).
inline constexpr int kBuses = kBusCount;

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

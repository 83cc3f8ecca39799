#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

enum class NetworkReachability {
    NotReachable,
    ReachableViaCarrierDataNetwork,
    ReachableViaLocalAreaNetwork
};

// Process-level services the game calls: quitting, opening an address, the
// data folder, network reachability.
struct Application {
    // Ends the main loop after the current frame.
    static void Quit();
    // Opens an address from the configured list in the desktop's opener (an
    // argument vector, no shell). Anything else is refused with a log line.
    // Returns whether it was handed over.
    static bool OpenURL(const std::string& url);
    static void SetAllowedUrls(std::vector<std::string> urls);
    static const std::vector<std::string>& allowedUrls();
    // Headless runs log the address instead of starting a browser.
    static inline bool openUrlsForReal = false;
    static std::vector<std::string>& openedUrls(); // every address handed over, in order

    // Real check of the device's network interfaces, unless forced.
    static NetworkReachability internetReachability();
    static void ForceReachability(std::optional<bool> reachable);

    static inline std::string persistentDataPath;
};

// The user's data folder: --data-dir, else $BUSGAME_DATA_DIR, else
// $XDG_DATA_HOME/busgame, else ~/.local/share/busgame. Created if missing.
std::string ResolveDataFolder(const std::string& commandLineOverride);

enum SleepTimeout { NeverSleep = -1, SystemSetting = -2 };

// Pixels at each edge of the screen that a notch or rounded corners may
// hide; the safe area is what is left.
struct ScreenInsets {
    float left = 0, right = 0, top = 0, bottom = 0;
};

struct Screen {
    static inline int sleepTimeout = SystemSetting;
    static inline int width = 1920;
    static inline int height = 1080;
    static inline ScreenInsets safeInsets; // a desktop window has none
};

struct SystemInfo {
    // Megabytes of physical memory, read from the operating system.
    static int systemMemorySize();
};

// Local date and time as clock ticks: 100 ns units since 1 January of year 1.
struct LocalClock {
    static uint64_t NowTicks();
    // Tests and the demo may pin the clock; 0 unpins it.
    static void SetFixedTicks(uint64_t ticks);
    static void AdvanceFixed(uint64_t ticks);
    static constexpr uint64_t TicksPerSecond = 10'000'000ull;
    static constexpr uint64_t TicksPerDay = 86'400ull * TicksPerSecond;
};

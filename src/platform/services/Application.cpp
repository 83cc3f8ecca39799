/*
 * Answers the game's process-level requests with POSIX calls. Settings held in file-level
 * variables steer the answers: the list of allowed addresses, a forced reachability and a pinned
 * clock, each consulted before the system is. OpenURL checks the list, records the address and
 * then either logs it or starts the desktop opener.
 */
#include "platform/services/Application.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <ifaddrs.h>
#include <net/if.h>
#include <spawn.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

extern char** environ;

namespace {
std::vector<std::string> allowed;
std::optional<bool> forced;
uint64_t fixedTicks = 0;
} // namespace

void Application::Quit() {
    Log::Info("Quit requested");
    if (Engine::Exists()) Engine::Get().RequestQuit();
}

void Application::SetAllowedUrls(std::vector<std::string> urls) {
    allowed = std::move(urls);
}
const std::vector<std::string>& Application::allowedUrls() {
    return allowed;
}
std::vector<std::string>& Application::openedUrls() {
    static std::vector<std::string> opened;
    return opened;
}

bool Application::OpenURL(const std::string& url) {
    // The whole string must match an entry; a different query or a trailing slash is enough for a
    // refusal.
    if (std::find(allowed.begin(), allowed.end(), url) == allowed.end()) {
        Log::Warning("Refused to open an address that is not configured: " + url);
        return false;
    }
    // Recorded ahead of the launch, so runs that only log the address fill the list too.
    openedUrls().push_back(url);
    if (!openUrlsForReal) {
        Log::Info("Open address: " + url);
        return true;
    }
    const char* argv[] = {"xdg-open", url.c_str(), nullptr};
    pid_t pid = 0;
    // Looks the program up in PATH and returns an error number directly, not through errno.
    int rc = posix_spawnp(&pid, "xdg-open", nullptr, nullptr, const_cast<char**>(argv), environ);
    if (rc != 0) {
        Log::Warning("Could not start the desktop opener for " + url);
        return false;
    }
    // The opener may outlive this call (it can wait on the browser); a
    // thread of its own waits for it, so no exited opener lingers as a zombie.
    std::thread([pid] {
        int status = 0;
        // A signal can interrupt the wait before the child has exited, so only that error repeats
        // it.
        while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
        }
    }).detach();
    Log::Info("Opened address: " + url);
    return true;
}

void Application::ForceReachability(std::optional<bool> r) {
    forced = r;
}

NetworkReachability Application::internetReachability() {
    if (forced)
        return *forced ? NetworkReachability::ReachableViaLocalAreaNetwork
                       : NetworkReachability::NotReachable;
    ifaddrs* list = nullptr;
    if (getifaddrs(&list) != 0) return NetworkReachability::NotReachable;
    bool up = false;
    for (ifaddrs* i = list; i && !up; i = i->ifa_next) {
        // Entries may carry no address, and loopback is skipped because it is up even on a machine
        // with no network.
        if (!i->ifa_addr || (i->ifa_flags & IFF_LOOPBACK)) continue;
        if (!(i->ifa_flags & IFF_UP) || !(i->ifa_flags & IFF_RUNNING)) continue;
        int fam = i->ifa_addr->sa_family;
        // The list also holds link-level entries; only an IPv4 or IPv6 address counts as being
        // connected.
        up = fam == AF_INET || fam == AF_INET6;
    }
    freeifaddrs(list);
    return up ? NetworkReachability::ReachableViaLocalAreaNetwork
              : NetworkReachability::NotReachable;
}

std::string ResolveDataFolder(const std::string& override_) {
    namespace fs = std::filesystem;
    // The first non-empty source wins; a variable that is set but empty counts as unset.
    std::string dir = override_;
    if (dir.empty())
        if (const char* e = std::getenv("BUSGAME_DATA_DIR"); e && *e) dir = e;
    if (dir.empty()) {
        if (const char* x = std::getenv("XDG_DATA_HOME"); x && *x)
            dir = std::string(x) + "/busgame";
        else if (const char* h = std::getenv("HOME"); h && *h)
            dir = std::string(h) + "/.local/share/busgame";
        else
            dir = "./busgame-data";
    }
    // A folder that already exists is no error. After a failure the path is still returned, so
    // callers get a name, not a promise that it can be used.
    std::error_code ec;
    fs::create_directories(dir, ec);
    if (ec) Log::Error("Cannot create the data folder " + dir + ": " + ec.message());
    return dir;
}

int SystemInfo::systemMemorySize() {
    long pages = sysconf(_SC_PHYS_PAGES), size = sysconf(_SC_PAGE_SIZE);
    if (pages <= 0 || size <= 0) return 0;
    // Multiplied in 64 bits before dividing: 4,194,304 pages of 4,096 bytes give 16,384 MB.
    return int((long long)pages * size / (1024 * 1024));
}

uint64_t LocalClock::NowTicks() {
    if (fixedTicks) return fixedTicks;
    timespec ts{};
    clock_gettime(CLOCK_REALTIME, &ts);
    time_t secs = ts.tv_sec;
    tm local{};
    localtime_r(&secs, &local);
    // Ticks from 0001-01-01 to 1970-01-01.
    constexpr uint64_t kUnixEpochTicks = 621'355'968'000'000'000ull;
    // The offset is in seconds east of UTC with daylight saving included, so UTC+2 adds 7,200.
    int64_t localSecs = int64_t(ts.tv_sec) + local.tm_gmtoff;
    return kUnixEpochTicks + uint64_t(localSecs) * TicksPerSecond + uint64_t(ts.tv_nsec / 100);
}

void LocalClock::SetFixedTicks(uint64_t t) {
    fixedTicks = t;
}
void LocalClock::AdvanceFixed(uint64_t t) {
    fixedTicks += t;
}

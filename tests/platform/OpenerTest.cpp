/*
 * Puts a fake xdg-open script first on PATH, opens one address three times for real, and checks
 * both what the script received and that no dead child process is left. The script reports through
 * a text file, which the test polls because the openers run on their own.
 */
#include "platform/core/Log.h"
#include "platform/services/Application.h"
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <unistd.h>

namespace {
// Children of this process that have exited but were never waited for.
int Zombies() {
    int n = 0;
    for (auto& e : std::filesystem::directory_iterator("/proc")) {
        std::ifstream f(e.path() / "stat");
        std::string line;
        if (!f || !std::getline(f, line)) continue;
        // The process name sits in parentheses and may itself contain spaces or a closing one, so
        // the fields are read from after the last parenthesis: first the state letter, then the
        // parent's id.
        auto close = line.rfind(')');
        if (close == std::string::npos) continue;
        char state = 0;
        int ppid = 0;
        if (std::sscanf(line.c_str() + close + 1, " %c %d", &state, &ppid) == 2 &&
            ppid == getpid() && state == 'Z')
            ++n;
    }
    return n;
}
} // namespace

// Each address goes to the desktop opener as one argument, and the opener is
// waited for once it exits.
TEST(Services, OpenedAddressesLeaveNoZombieOpener) {
    namespace fs = std::filesystem;
    const fs::path dir = fs::temp_directory_path() / "busgame-opener";
    fs::remove_all(dir);
    fs::create_directories(dir);
    {
        std::ofstream f(dir / "xdg-open");
        f << "#!/bin/sh\nprintf '%s\\n' \"$#:$1\" >> \"" << (dir / "opened").string() << "\"\n";
    }
    fs::permissions(dir / "xdg-open", fs::perms::owner_all);
    const std::string oldPath = std::getenv("PATH") ? std::getenv("PATH") : "";
    setenv("PATH", (dir.string() + ":" + oldPath).c_str(), 1);
    Log::SetQuiet(true);
    Application::SetAllowedUrls({"https://example.com/a b"});
    Application::openUrlsForReal = true;
    for (int i = 0; i < 3; ++i) EXPECT_TRUE(Application::OpenURL("https://example.com/a b"));
    Application::openUrlsForReal = false;
    setenv("PATH", oldPath.c_str(), 1);
    std::vector<std::string> lines;
    // Polls every 10 ms for at most 200 rounds, about two seconds, until three lines exist and no
    // zombie remains.
    for (int wait = 0; wait < 200 && (lines.size() < 3 || Zombies() > 0); ++wait) {
        usleep(10000);
        std::ifstream f(dir / "opened");
        lines.clear();
        for (std::string l; std::getline(f, l);) lines.push_back(l);
    }
    usleep(50000);
    EXPECT_EQ(lines, std::vector<std::string>(3, "1:https://example.com/a b"));
    EXPECT_EQ(Zombies(), 0);
    fs::remove_all(dir);
}

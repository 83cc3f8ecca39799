#include "app/SavedState.h"
#include "gameplay/GameplayScript.h"
#include "platform/core/Time.h"
#include "platform/physics/Rigidbody.h"
#include "platform/prefs/PlayerPrefs.h"
#include "player/DemoDriver.h"
#include "support/Harness.h"
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <sstream>
#include <unistd.h>

// A headless City run is a function of its seed: two runs of the same level
// reach the same state frame for frame, in one process and in two.

using namespace SavedState;

namespace {
constexpr int kFrames = 5400; // 90 s at 1/60 s: start, drive, the first stop

// Floats as their exact bits, so the smallest drift shows.
std::string Bits(Vector3 v) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "%a %a %a", v.x, v.y, v.z);
    return buf;
}
std::string Bits(Quaternion q) {
    char buf[80];
    std::snprintf(buf, sizeof buf, "%a %a %a %a", q.w, q.x, q.y, q.z);
    return buf;
}
std::string Pose(const Transform& t) {
    return Bits(t.position()) + " | " + Bits(t.rotation());
}

// The state after kFrames of City level 2 with the demo driver at the wheel,
// one line per fact: the bus, every car and person in scene order, the saved
// state's hash.
std::string PlayAndDescribe() {
    Harness::Options o;
    o.firstScene = "GamePlayCity";
    o.before = [] {
        ModeName.Set("CityMode");
        LevelIndexCityMode.Set(1);
    };
    Harness h(o);
    h.Step();
    GameObject::Create("DemoDriver")->AddComponent<DemoDriver>();
    h.Step(kFrames);
    std::ostringstream out;
    out << "frame " << Time::frameCount << " time " << Time::time << "\n";
    auto gs = GameplayScript::instance;
    if (!gs || !gs->PlayerBody()) return "no bus\n";
    out << "bus " << Pose(gs->PlayerBody()->transform()) << "\n";
    int cars = 0, people = 0;
    for (const auto& root : h.scene().roots()) {
        if (root->CompareTag("TrafficVehicle") || root->CompareTag("IaCar") ||
            root->CompareTag("Human")) {
            out << root->tag << " " << root->name << " " << root->activeSelf() << " "
                << Pose(root->transform()) << "\n";
            (root->CompareTag("Human") ? people : cars)++;
        }
    }
    std::string prefs;
    for (const auto& [key, value] : PlayerPrefs::All()) {
        prefs += key + "=";
        if (auto* i = std::get_if<int>(&value))
            prefs += std::to_string(*i);
        else if (auto* f = std::get_if<float>(&value))
            prefs += Bits(Vector3(*f, 0, 0));
        else
            prefs += std::get<std::string>(value);
        prefs += ";";
    }
    out << "cars " << cars << " people " << people << "\n";
    out << "saved state " << std::hash<std::string>{}(prefs) << "\n";
    return out.str();
}

// The first line where two descriptions part, for the failure message.
std::string FirstDifference(const std::string& a, const std::string& b) {
    std::istringstream x(a), y(b);
    std::string la, lb;
    for (int n = 1;; ++n) {
        bool more = bool(std::getline(x, la)), other = bool(std::getline(y, lb));
        if (!more && !other) return "none";
        if (!more || !other || la != lb)
            return "line " + std::to_string(n) + ":\n  " + (more ? la : "(end)") + "\n  " +
                   (other ? lb : "(end)");
    }
}

const char* const kOutVar = "BUSGAME_DETERMINISM_OUT";
} // namespace

TEST(Determinism, CityRunIsTheSameInOneProcessAndAcrossTwo) {
    if (const char* out = std::getenv(kOutVar)) { // a child run: describe and leave
        std::ofstream(out) << PlayAndDescribe();
        return;
    }
    const std::string first = PlayAndDescribe(), second = PlayAndDescribe();
    ASSERT_NE(first.find("cars "), std::string::npos) << first;
    EXPECT_EQ(first, second) << "in one process, first difference at "
                             << FirstDifference(first, second);

    const std::string self = std::filesystem::read_symlink("/proc/self/exe").string();
    for (int child = 0; child < 2; ++child) {
        // Unique per run: other checkouts may run this test on the machine at once.
        std::string file = ::testing::TempDir() + "busgame_determinism_" +
                           std::to_string(getpid()) + "_" + std::to_string(child);
        // A cross build's binary runs under the emulator, which its children need too.
        const char* emulator = std::getenv("BUSGAME_EMULATOR");
        std::string cmd = std::string(kOutVar) + "='" + file + "' " +
                          (emulator && *emulator ? std::string(emulator) + " '" : "'") + self +
                          "' --gtest_filter=Determinism.* >/dev/null 2>&1";
        ASSERT_EQ(std::system(cmd.c_str()), 0) << cmd;
        std::stringstream got;
        got << std::ifstream(file).rdbuf();
        std::remove(file.c_str());
        EXPECT_EQ(first, got.str())
            << "process " << child << ", first difference at " << FirstDifference(first, got.str());
    }
}

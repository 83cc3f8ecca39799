/*
 * Encodes a sample replay and checks that it decodes to an equal one, that an hour's drive stays
 * small, and that damaged bytes are refused with a fitting message. The damage cases each edit a
 * copy of the same good bytes, and those aimed at a single field recompute the checksum so that it
 * cannot hide the field's own check.
 */
#include "gameplay/replay/ReplayFile.h"
#include <cmath>
#include <functional>
#include <gtest/gtest.h>

namespace {
// Valid control numbers are 0 to 11: the sample's last tap uses 11, and the unknown-control case
// writes 12.
constexpr int Controls = 12;

ReplayFile Sample() {
    ReplayFile f;
    f.seed = 77;
    f.mode = 2;
    f.level = 4;
    f.bus = 3;
    f.weather = 1;
    for (int i = 0; i < 300; ++i)
        f.steps.push_back(ReplayStep::From(std::sin(i * 0.1f), i % 3 / 2.f, i % 7 == 0, i > 290));
    f.taps = {{0, 1, 0}, {12, 3, 1}, {12, 4, 0}, {299, 11, 2}};
    return f;
}

// Rewrites the checksum after an edit, so only the edited field is wrong.
void Reseal(std::vector<std::uint8_t>& bytes) {
    // 32-bit FNV-1a over all but the last four bytes, stored there lowest byte first. The buffer
    // must hold at least four bytes.
    std::uint32_t h = 2166136261u;
    for (size_t i = 0; i + 4 < bytes.size(); ++i) h = (h ^ bytes[i]) * 16777619u;
    for (int i = 0; i < 4; ++i) bytes[bytes.size() - 4 + i] = std::uint8_t(h >> (8 * i));
}
} // namespace

TEST(ReplayFile, RoundTripsAndQuantizesInputsAsStored) {
    const ReplayFile f = Sample();
    ReplayFile back;
    std::string error;
    ASSERT_TRUE(back.Decode(f.Encode(), Controls, &error)) << error;
    EXPECT_EQ(back, f);

    // Out-of-range steer clamps to the nearest end and a NaN brake becomes 0, so neither reaches
    // the vehicle.
    const ReplayStep s = ReplayStep::From(-2.f, 0.5f, NAN, true);
    EXPECT_FLOAT_EQ(s.Steer(), -1.f);
    EXPECT_NEAR(s.Throttle(), 0.5f, 1.f / 255);
    EXPECT_EQ(s.Brake(), 0.f);
    EXPECT_TRUE(s.HandbrakeOn());
    // Quantizing twice changes nothing: a played-back step drives as recorded.
    EXPECT_EQ(ReplayStep::From(s.Steer(), s.Throttle(), s.Brake(), true), s);
}

TEST(ReplayFile, AnHourAtFiftyStepsASecondStaysUnderTwoMegabytes) {
    ReplayFile f;
    // 180,000 steps against 2,097,152 bytes leaves room for 11 whole bytes a step.
    f.steps.resize(3600 * 50);
    EXPECT_LT(f.Encode().size(), 2u << 20);
}

TEST(ReplayFile, DamagedFilesAreRefusedSayingWhatIsWrong) {
    const std::vector<std::uint8_t> good = Sample().Encode();
    struct Case {
        const char* what;
        std::function<void(std::vector<std::uint8_t>&)> edit;
        const char* says;
    };
    const std::vector<Case> cases = {
        {"empty", [](auto& b) { b.clear(); }, "not a replay"},
        {"other magic", [](auto& b) { b[0] = 'X'; }, "not a replay"},
        {"cut in the magic", [](auto& b) { b.resize(5); }, "not a replay"},
        {"cut after the magic", [](auto& b) { b.resize(10); }, "truncated"},
        {"cut in the header", [](auto& b) { b.resize(20); }, "truncated"},
        {"cut in the steps", [](auto& b) { b.resize(200); }, "truncated"},
        {"last byte missing", [](auto& b) { b.pop_back(); }, "truncated"},
        {"a byte too many", [](auto& b) { b.push_back(0); }, "trailing"},
        {"newer version",
         [](auto& b) {
             b[8] = 2;
             Reseal(b);
         },
         "version 2"},
        {"header size",
         [](auto& b) {
             b[10] = 99;
             Reseal(b);
         },
         "damaged header"},
        {"step count huge",
         [](auto& b) {
             // Claims 4,294,967,295 steps in a file that holds 300, so the count has to be checked
             // against the bytes present.
             b[20] = b[21] = b[22] = b[23] = 0xff;
             Reseal(b);
         },
         "truncated"},
        {"flipped step byte", [](auto& b) { b[40] ^= 0x10; }, "checksum"},
        {"flipped checksum", [](auto& b) { b.back() ^= 1; }, "checksum"},
        {"steer -128",
         [](auto& b) {
             b[28] = 0x80;
             Reseal(b);
         },
         "damaged step"},
        {"unknown flag",
         [](auto& b) {
             b[35] = 0x80;
             Reseal(b);
         },
         "damaged step"},
        {"unknown control",
         [](auto& b) {
             b[b.size() - 6] = Controls;
             Reseal(b);
         },
         "names no control"},
        {"taps out of order",
         [](auto& b) {
             // Clears the low two bytes of the last tap's step: 299 (0x012B) becomes 0, which is
             // before the 12 of the tap ahead of it.
             b[b.size() - 10] = 0;
             b[b.size() - 9] = 0;
             Reseal(b);
         },
         "out of order"},
    };
    for (const Case& c : cases) {
        std::vector<std::uint8_t> bytes = good;
        c.edit(bytes);
        ReplayFile f;
        std::string error;
        EXPECT_FALSE(f.Decode(bytes, Controls, &error)) << c.what;
        EXPECT_NE(error.find(c.says), std::string::npos) << c.what << ": " << error;
        EXPECT_TRUE(f.steps.empty()) << c.what << ": a refused file leaves nothing behind";
    }
}

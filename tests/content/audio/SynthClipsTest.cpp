#include "content/audio/SynthClips.h"
#include <cmath>
#include <gtest/gtest.h>

// Every synthesized sound is audible without clipping, and each loop joins
// without a click (its last sample leads into its first).
TEST(SynthClips, EverySoundIsAudibleUnclippedAndLoopsJoinWithoutAClick) {
    for (const std::string& name : SynthClips::Names()) {
        AudioClipPtr c = SynthClips::Get(name);
        ASSERT_NE(c, nullptr) << name;
        ASSERT_FALSE(c->samples.empty()) << name;
        double sum = 0;
        int clipped = 0;
        for (float v : c->samples) {
            sum += double(v) * v;
            clipped += std::abs(v) >= 0.999f;
        }
        double rms = std::sqrt(sum / double(c->samples.size()));
        EXPECT_GT(rms, 0.005) << name << " is (nearly) silent";
        EXPECT_LT(clipped, int(c->samples.size() / 1000) + 1) << name << " clips";
        bool loop = name.ends_with("_loop") || name == "menu_theme" || name.starts_with("radio");
        if (loop) {
            EXPECT_LT(std::abs(c->samples.back() - c->samples.front()), 0.1f) << name;
        }
    }
}

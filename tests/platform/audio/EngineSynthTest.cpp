/*
 * Checks the synthesised engine sound by rendering one channel at 44100 Hz and measuring it, with
 * a Goertzel probe for single frequencies and RMS for loudness. Revs and load are set first, then
 * Settle ends the glide so that the render holds one steady note. The second test leaves Settle
 * out after its rev change, because there the glide itself is measured.
 */
#include "platform/audio/EngineSynth.h"
#include <cmath>
#include <gtest/gtest.h>
#include <vector>

namespace {
// Power of `hz` in `x` (Goertzel).
double PowerAt(const std::vector<float>& x, float hz, int rate) {
    double w = 2.0 * M_PI * hz / rate, c = 2.0 * std::cos(w), s1 = 0, s2 = 0;
    for (float v : x) {
        double s0 = v + c * s1 - s2;
        s2 = s1;
        s1 = s0;
    }
    return s1 * s1 + s2 * s2 - c * s1 * s2;
}
double Rms(const std::vector<float>& x) {
    double s = 0;
    for (float v : x) s += double(v) * v;
    return std::sqrt(s / double(x.size()));
}
std::vector<float> Play(EngineSynth& e, int frames) {
    std::vector<float> out(static_cast<size_t>(frames));
    e.Generate(out.data(), frames, 44100);
    return out;
}
} // namespace

TEST(EngineSynth, TheNoteFollowsTheRevsAndLoadMakesItLouder) {
    for (float rpm : {700.f, 1500.f, 2300.f}) {
        EngineSynth e;
        e.SetRpm(rpm);
        e.SetLoad(0.5f);
        e.Settle();
        std::vector<float> x = Play(e, 44100);
        float firing = rpm / 60.f * 3.f; // six cylinders, four-stroke
        EXPECT_FLOAT_EQ(e.FiringFrequency(), firing);
        // 1.37 is not a whole multiple, so the second probe misses the harmonics of the firing
        // note.
        EXPECT_GT(PowerAt(x, firing, 44100), 20.0 * PowerAt(x, firing * 1.37f, 44100)) << rpm;
        for (float v : x) ASSERT_LE(std::abs(v), 1.f);
    }
    EngineSynth idle, pulling;
    idle.SetRpm(1200.f);
    pulling.SetRpm(1200.f);
    pulling.SetLoad(1.f);
    idle.Settle();
    pulling.Settle();
    EXPECT_GT(Rms(Play(pulling, 22050)), 1.5 * Rms(Play(idle, 22050)));
}

TEST(EngineSynth, ARevJumpGlidesInsteadOfStepping) {
    EngineSynth e;
    e.SetRpm(700.f);
    e.Settle();
    Play(e, 4410);
    e.SetRpm(2100.f);
    Play(e, 441); // 10 ms: well short of the glide
    // The note starts at 35 Hz and heads for 105 Hz, so the 52.5 Hz limit is a quarter of the way.
    EXPECT_LT(e.FiringFrequency(), 0.5f * 2100.f / 20.f);
    Play(e, 44100);
    EXPECT_NEAR(e.FiringFrequency(), 2100.f / 20.f, 0.5f);
}

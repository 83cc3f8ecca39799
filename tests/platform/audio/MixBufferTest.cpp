/*
 * Mixes two scene sources into a plain buffer and compares single samples with values worked out
 * by hand. Output and clips both run at 100 Hz, so at pitch 1 one output frame is one clip sample.
 * Run only reads the play positions, so repeated calls hear the same stretch of a clip until
 * Advance or Play moves it.
 */
#include "platform/audio/MixBuffer.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/GameObject.h"
#include "support/TestEngine.h"
#include <gtest/gtest.h>

namespace {
AudioClipPtr Constant(float v, int n, int rate = 100) {
    auto c = std::make_shared<AudioClip>();
    c->sampleRate = rate;
    c->samples.assign(size_t(n), v);
    return c;
}
AudioClipPtr Ramp(int n) {
    auto c = std::make_shared<AudioClip>();
    c->sampleRate = 100;
    for (int i = 0; i < n; ++i) c->samples.push_back(float(i) / 100.f);
    return c;
}

struct Mix : ::testing::Test {
    std::unique_ptr<TestEngine> t;
    AudioSource *a = nullptr, *b = nullptr;
    void SetUp() override {
        t = std::make_unique<TestEngine>([this](Scene&) {
            a = GameObject::Create("A")->AddComponent<AudioSource>();
            b = GameObject::Create("B")->AddComponent<AudioSource>();
        });
    }
    std::vector<float> Run(int frames, float master = 1.f) {
        // Filled with 99 so that a frame the mixer fails to write shows up instead of passing as
        // silence.
        std::vector<float> out(size_t(frames), 99.f);
        MixBuffer::Mix({a, b}, master, 100, out.data(), frames);
        return out;
    }
};
} // namespace

TEST_F(Mix, SumsSourcesWithVolumesAndClipsTheTotal) {
    struct Case {
        float va, vol_a, vb, vol_b, master, expect;
    };
    // In the second row 0.5 * 0.5 + 0.5 * 0.2 = 0.35. In the last row 1.5 * 0.5 = 0.75, while
    // clipping first would give 0.5.
    for (Case c : {Case{0.2f, 1.f, 0.3f, 1.f, 1.f, 0.5f},  // plain sum
                   {0.5f, 0.5f, 0.5f, 0.2f, 1.f, 0.35f},   // per-source volume
                   {0.4f, 1.f, 0.4f, 1.f, 0.5f, 0.4f},     // master volume
                   {0.8f, 1.f, 0.7f, 1.f, 1.f, 1.f},       // clipped above
                   {-0.9f, 1.f, -0.6f, 1.f, 1.f, -1.f},    // and below
                   {0.8f, 1.f, 0.7f, 1.f, 0.5f, 0.75f}}) { // master applies before the clip
        a->clip = Constant(c.va, 50);
        a->volume = c.vol_a;
        b->clip = Constant(c.vb, 50);
        b->volume = c.vol_b;
        a->Play();
        b->Play();
        auto out = Run(10, c.master);
        for (float s : out)
            EXPECT_NEAR(s, c.expect, 1e-5f) << c.va << " " << c.vb << " " << c.master;
    }
}

TEST_F(Mix, SilentWhenMutedPausedStoppedOrEnded) {
    a->clip = Constant(0.5f, 5);
    a->Play();
    a->mute = true;
    EXPECT_FLOAT_EQ(Run(4)[0], 0.f);
    a->mute = false;
    a->Pause();
    EXPECT_FLOAT_EQ(Run(4)[0], 0.f);
    a->UnPause();
    // The earlier runs did not use up the clip, so sample 4 is still its last one.
    auto out = Run(8); // a 5-sample clip without loop ends inside the buffer
    EXPECT_FLOAT_EQ(out[4], 0.5f);
    EXPECT_FLOAT_EQ(out[5], 0.f);
    a->Stop();
    EXPECT_FLOAT_EQ(Run(4)[0], 0.f);
}

TEST_F(Mix, LoopsWrapAndPitchStepsThroughTheClip) {
    a->clip = Ramp(4); // 0, .01, .02, .03
    a->loop = true;
    a->Play();
    // Frames 4 and 5 lie past the four samples and wrap to samples 0 and 1.
    auto out = Run(6);
    EXPECT_NEAR(out[4], 0.f, 1e-6f);
    EXPECT_NEAR(out[5], 0.01f, 1e-6f);

    a->clip = Ramp(20);
    a->loop = false;
    a->pitch = 2.f;
    a->Play();
    out = Run(4);
    // At two samples a frame, frame 3 reads sample 6.
    EXPECT_NEAR(out[3], 0.06f, 1e-6f);
    a->pitch = 0.5f; // halfway samples are interpolated
    // Still from the start of the clip: frame 1 lies at 0.5, midway between 0 and 0.01.
    out = Run(3);
    EXPECT_NEAR(out[1], 0.005f, 1e-6f);
}

TEST_F(Mix, OneShotsAddToTheSourceAndFollowItsVolume) {
    a->volume = 0.5f;
    a->PlayOneShot(Constant(0.4f, 3), 0.5f);
    a->PlayOneShot(Constant(0.2f, 10), 1.f);
    auto out = Run(5);
    EXPECT_NEAR(out[0], 0.5f * (0.4f * 0.5f + 0.2f), 1e-6f);
    // The three-sample shot is over by frame 4, so only the second one is left.
    EXPECT_NEAR(out[4], 0.5f * 0.2f, 1e-6f);
    // Mixing reads positions only; the caller advances them.
    a->Advance(0.035f); // past the 3-sample shot, half a sample into the next
    // 0.035 s is 3.5 samples; both neighbours are 0.2, so interpolation leaves 0.2 * 0.5 = 0.1.
    out = Run(2);
    EXPECT_NEAR(out[0], 0.1f, 1e-6f);
}

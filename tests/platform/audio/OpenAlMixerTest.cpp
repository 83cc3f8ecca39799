/*
 * Plays sources through the mixer on a device without hardware and measures the stereo samples it
 * renders. The fixture builds a scene with one listener and one looping 440 Hz source; a test
 * places the source, lets Listen run some game frames, and compares loudness per channel or pitch.
 * Level is taken as RMS and pitch from zero crossings, so checks use tolerances or ratios between
 * two runs rather than exact samples. The first frames after a change are left out, to let it
 * reach the output.
 */
#include "platform/audio/OpenAlMixer.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/EngineSynth.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "support/TestEngine.h"
#include <cmath>
#include <gtest/gtest.h>

// The positional mixer on OpenAL's null (loopback) device, as CI runs it: the
// rendered stereo frames tell where and how a source sounds.
namespace {
constexpr float kTau = 6.2831853f;

AudioClipPtr Sine(float hz, float seconds = 1.f) {
    auto c = std::make_shared<AudioClip>();
    c->sampleRate = OpenAlMixer::kSampleRate;
    // Whole periods fit at the lengths used here (440 in 1 s, 88 in 0.2 s), so the looped clip
    // joins up without a click.
    int n = int(seconds * float(c->sampleRate));
    for (int i = 0; i < n; ++i)
        c->samples.push_back(0.5f * std::sin(kTau * hz * float(i) / float(c->sampleRate)));
    return c;
}

struct Heard {
    double left = 0, right = 0; // RMS
    int crossings = 0;          // upward zero crossings of the left channel
    int frames = 0;
    float Hz() const {
        // Crossings per second of audio. In 26 measured frames of 1/60 s, 440 Hz gives about 190
        // crossings and each one counts for about 2.3 Hz, which the tolerances must allow for. The
        // max avoids dividing by zero when nothing was measured.
        return float(crossings) * OpenAlMixer::kSampleRate / float(std::max(frames, 1));
    }
};

struct Mixer : ::testing::Test {
    std::unique_ptr<TestEngine> t;
    std::unique_ptr<OpenAlMixer> mixer;
    // Owned by the scene in `t`, so it is valid only as long as that engine lives.
    AudioSource* src = nullptr;
    void SetUp() override {
        Log::SetQuiet(true);
        t = std::make_unique<TestEngine>([this](Scene&) {
            GameObject::Create("Ears")->AddComponent<AudioListener>();
            src = GameObject::Create("Source")->AddComponent<AudioSource>();
        });
        mixer = OpenAlMixer::Create(OpenAlMixer::Output::Null);
        // A fatal failure here makes gtest skip the test body, which would otherwise use a null
        // mixer.
        ASSERT_NE(mixer, nullptr);
        src->clip = Sine(440.f);
        src->loop = true;
    }
    void TearDown() override {
        // The mixer goes first, while the engine and its sources still exist. Volume and pause are
        // static and would otherwise leak into the next test.
        mixer.reset();
        AudioListener::volume = 1.f;
        AudioListener::pause = false;
    }
    // Mixes `frames` game frames of 1/60 s, moving the source by `velocity`
    // each frame; measures all but the first `settle` frames.
    Heard Listen(int frames = 20, Vector3 velocity = Vector3(0), int settle = 4) {
        Heard h;
        double l2 = 0, r2 = 0;
        float prev = 0;
        for (int f = 0; f < frames; ++f) {
            // Velocity is in units per second: 30 m/s moves the source 0.5 m a frame, before the
            // mixer looks at it.
            src->transform().SetLocalPosition(src->transform().localPosition() + velocity / 60.f);
            mixer->Update(1.f / 60.f);
            // Settling frames are still mixed and still move the source; they are just not
            // measured. The defaults leave 16 of 20 frames.
            if (f < settle) continue;
            const auto& s = mixer->rendered();
            // Samples alternate left and right, so each step of two is one stereo frame.
            for (size_t i = 0; i + 1 < s.size(); i += 2) {
                l2 += double(s[i]) * s[i];
                r2 += double(s[i + 1]) * s[i + 1];
                // `prev` lives outside the frame loop, so a crossing that falls between two
                // rendered blocks is counted too.
                if (prev <= 0.f && s[i] > 0.f) ++h.crossings;
                prev = s[i];
                ++h.frames;
            }
        }
        h.left = std::sqrt(l2 / std::max(h.frames, 1));
        h.right = std::sqrt(r2 / std::max(h.frames, 1));
        return h;
    }
    void Place(Vector3 p, float spatial) {
        // Stopped before the jump and started after it, so the source is not playing while it
        // changes place.
        src->Stop();
        src->transform().SetLocalPosition(p);
        src->spatialBlend = spatial;
        src->Play();
    }
};
} // namespace

TEST_F(Mixer, WorldSourcesPanAndFadeWithDistancePlainOnesDoNot) {
    src->minDistance = 5.f;
    Place({5, 0, 0}, 1.f); // to the listener's right (+X)
    Heard right = Listen();
    EXPECT_GT(right.right, 2.0 * right.left);
    Place({-5, 0, 0}, 1.f);
    Heard left = Listen();
    EXPECT_GT(left.left, 2.0 * left.right);
    Place({0, 0, 40}, 1.f); // ahead, 8x the full-level distance
    Heard far = Listen();
    Place({0, 0, 5}, 1.f);
    Heard near = Listen();
    // Both channels are added up so that panning does not enter into the ratio. At 5 m the source
    // is at its full level, at 40 m it should have 5/40 = 0.125 of it.
    double ratio = (far.left + far.right) / (near.left + near.right);
    EXPECT_NEAR(ratio, 5.0 / 40.0, 0.04) << "inverse distance from minDistance";
    Place({60, 0, 0}, 0.f); // a plain source: centred, at full level, wherever it is
    Heard plain = Listen();
    EXPECT_NEAR(plain.left, plain.right, 0.02 * plain.left);
    EXPECT_NEAR(plain.left + plain.right, near.left + near.right, 0.05 * plain.left);
}

TEST_F(Mixer, DopplerRaisesTheNoteOfAnApproachingSourceAndLowersARecedingOne) {
    src->minDistance = 50.f;
    Place({0, 0, 200}, 1.f);
    EXPECT_NEAR(Listen(30).Hz(), 440.f, 10.f);
    Place({0, 0, 200}, 1.f);
    // Covers 15 m in 30 frames, from 200 to 185, so the source does not pass the listener; the
    // receding run goes from 20 to 35.
    Heard coming = Listen(30, {0, 0, -30}); // 30 m/s towards the listener
    Place({0, 0, 20}, 1.f);
    Heard going = Listen(30, {0, 0, 30});
    // With sound at 343.3 m/s this comes to about 482 Hz, and the receding case below to about 405
    // Hz; both lie well outside the 12 Hz tolerance around 440.
    EXPECT_NEAR(coming.Hz(), 440.f * 343.3f / (343.3f - 30.f), 12.f);
    EXPECT_NEAR(going.Hz(), 440.f * 343.3f / (343.3f + 30.f), 12.f);
    // The same approach as before now has to keep its plain 440 Hz.
    src->dopplerLevel = 0.f;
    Place({0, 0, 200}, 1.f);
    EXPECT_NEAR(Listen(30, {0, 0, -30}).Hz(), 440.f, 10.f);
}

TEST_F(Mixer, MasterVolumePauseOneShotsAndStopReachTheDevice) {
    Place({0, 0, 0}, 0.f);
    Heard full = Listen();
    AudioListener::volume = 0.5f;
    EXPECT_NEAR(Listen().left, full.left * 0.5, full.left * 0.05);
    AudioListener::volume = 1.f;
    AudioListener::pause = true;
    // Read before any paused frame is mixed, so the exact comparison below also catches a position
    // that creeps on by one frame.
    float before = src->time();
    EXPECT_LT(Listen(10, Vector3(0), 2).left, 1e-3);
    EXPECT_EQ(src->time(), before) << "the play position holds in the pause";
    AudioListener::pause = false;
    EXPECT_NEAR(Listen().left, full.left, full.left * 0.1);
    src->Stop();
    EXPECT_LT(Listen(10, Vector3(0), 2).left, 1e-3);
    // Sounds although the source itself is stopped. The clip lasts 0.2 s, or 12 frames: the first
    // Listen mixes 8, and the second starts measuring after 8 + 6 = 14, when it must be over.
    src->PlayOneShot(Sine(440.f, 0.2f));
    EXPECT_GT(Listen(8, Vector3(0), 1).left, 0.1 * full.left);
    EXPECT_LT(Listen(20, Vector3(0), 6).left, 1e-3) << "a one-shot ends with its clip";
    EXPECT_TRUE(src->oneShots().empty());
}

TEST_F(Mixer, AGeneratorStreamsWithoutGaps) {
    auto engine = std::make_shared<EngineSynth>();
    engine->SetRpm(1200.f);
    engine->SetLoad(0.5f);
    engine->Settle();
    // The clip is cleared so that the generator is the only thing that can be heard.
    src->clip = nullptr;
    src->generator = engine;
    Place({0, 0, 0}, 0.f);
    for (int f = 0; f < 120; ++f) {
        mixer->Update(1.f / 60.f);
        if (f < 2) continue;
        double sum = 0;
        for (float s : mixer->rendered()) sum += double(s) * s;
        // Every frame is judged by itself, since an average over the two seconds would hide a
        // single gap.
        EXPECT_GT(sum, 0.01) << "silent frame " << f;
    }
    EXPECT_TRUE(src->isPlaying());
}

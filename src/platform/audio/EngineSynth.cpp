#include "platform/audio/EngineSynth.h"
#include <algorithm>
#include <cmath>

namespace {
constexpr double kTau = 6.283185307179586;
constexpr int kHarmonics = 10;
} // namespace

void EngineSynth::Settle() {
    rpm_ = targetRpm_;
    load_ = targetLoad_;
}

float EngineSynth::FiringFrequency() const {
    return rpm_ / 60.f * float(cylinders) * 0.5f;
}

void EngineSynth::Generate(float* out, int frames, int sampleRate) {
    if (sampleRate <= 0) return;
    const float glide = 1.f - std::exp(-1.f / (glideSeconds * float(sampleRate)));
    // Harmonic weights for this block: load lifts the upper ones.
    float weight[kHarmonics];
    const float tilt = 1.25f - 0.6f * load_;
    for (int k = 1; k <= kHarmonics; ++k) weight[k - 1] = 1.f / std::pow(float(k), tilt);
    for (int i = 0; i < frames; ++i) {
        rpm_ += (targetRpm_ - rpm_) * glide;
        load_ += (targetLoad_ - load_) * glide;
        // One cam cycle (two crank turns) fires every cylinder once.
        double camHz = double(rpm_) / 120.0;
        phase_ += camHz / sampleRate;
        phase_ -= std::floor(phase_);
        double firing = phase_ * cylinders; // firings so far in this cycle

        float tone = 0.f;
        for (int k = 1; k <= kHarmonics; ++k)
            tone += float(std::sin(kTau * firing * k)) * weight[k - 1];
        // Half the firing order (a whole number of cam cycles, so the wave
        // joins at the wrap): the uneven rumble of a big diesel.
        tone += 0.35f * float(std::sin(kTau * phase_ * std::max(cylinders / 2, 1)));

        // Combustion noise, low-passed, in a burst at each firing.
        noiseState_ = noiseState_ * 1664525u + 1013904223u;
        float white = float(noiseState_ >> 8) / float(1u << 24) * 2.f - 1.f;
        float cutoff = 600.f + 2400.f * load_;
        float a = 1.f - std::exp(-float(kTau) * cutoff / float(sampleRate));
        noiseLow_ += (white - noiseLow_) * a;
        float burst = float(std::pow(0.5 + 0.5 * std::cos(kTau * firing), 4.0));
        float noise = noiseLow_ * burst * (0.6f + 1.4f * load_);

        float level = 0.35f + 0.45f * load_;
        out[i] = std::tanh((0.32f * tone + noise) * level);
    }
}

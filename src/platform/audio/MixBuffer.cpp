/*
 * Mixes clips in software by resampling each one to the output rate and adding it to a shared
 * buffer. Mix clears the buffer, lets AddClip add each playing clip and one-shot, and applies the
 * master volume and the limit last, so the sum may pass 1 on the way.
 */
#include "platform/audio/MixBuffer.h"
#include "platform/audio/AudioSource.h"
#include <algorithm>
#include <cmath>

namespace {
// Adds `frames` samples of `clip` from sample position `pos`, stepping `step`
// clip samples per output sample, linearly interpolated.
void AddClip(const AudioClip& clip, double pos, double step, bool loop, float gain, float* out,
             int frames) {
    const auto& s = clip.samples;
    size_t n = s.size();
    if (n == 0 || gain == 0.f) return;
    for (int i = 0; i < frames; ++i, pos += step) {
        double p = pos;
        if (p >= double(n)) {
            if (!loop) return;
            p = std::fmod(p, double(n));
        }
        size_t i0 = size_t(p);
        // The last sample blends towards the first in a loop, so the seam is smooth; otherwise it
        // blends with itself.
        size_t i1 = i0 + 1 < n ? i0 + 1 : (loop ? 0 : i0);
        float t = float(p - double(i0));
        out[i] += (s[i0] + (s[i1] - s[i0]) * t) * gain;
    }
}
} // namespace

namespace MixBuffer {
void Mix(const std::vector<AudioSource*>& sources, float master, int rate, float* out, int frames) {
    std::fill(out, out + frames, 0.f);
    for (AudioSource* src : sources) {
        if (src->mute || !src->isActiveAndEnabled()) continue;
        float pitch = std::max(src->pitch, 0.f);
        if (src->isPlaying() && src->clip) {
            // Clip samples per output sample: a 22050 Hz clip at pitch 1 on a 44100 Hz output
            // steps by 0.5.
            double step = double(pitch) * src->clip->sampleRate / rate;
            AddClip(*src->clip, src->samplePosition(), step, src->loop, src->volume, out, frames);
        }
        if (src->isPaused()) continue;
        for (const auto& shot : src->oneShots()) {
            double step = double(pitch) * shot.clip->sampleRate / rate;
            AddClip(*shot.clip, shot.position, step, false, src->volume * shot.volume, out, frames);
        }
    }
    float m = std::clamp(master, 0.f, 1.f);
    for (int i = 0; i < frames; ++i) out[i] = std::clamp(out[i] * m, -1.f, 1.f);
}
} // namespace MixBuffer

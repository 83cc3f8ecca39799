/*
 * Computes the game's sounds as mono float samples and hands them out by name. A request goes to
 * Get, which looks in the cache first; on a miss it runs the matching function from the Makers
 * table, clamps the result and stores it. The makers start from a silent buffer and fill it with
 * filtered noise, enveloped waves or Tone notes, and some finish with MakeLoop. Noise seeds are
 * fixed, so a clip dropped from the cache comes back the same when it is made again. The cache has
 * no lock, so Get and DropUnused must not run at the same time on different threads.
 */
#include "content/audio/SynthClips.h"
#include "platform/core/Log.h"
#include "platform/services/AppLifecycle.h"
#include <cmath>
#include <functional>
#include <map>
#include <memory>

namespace {
constexpr int kRate = 44100;
constexpr float kTau = 6.2831853f;

// A linear congruential generator that relies on uint32_t wrapping at 2^32. Next drops the low 8
// bits, and the remaining 24 fit a float exactly: 0 to 2^24-1 over 2^23, less 1, gives -1 up to
// just under 1.
struct Noise {
    uint32_t state;
    float Next() {
        state = state * 1664525u + 1013904223u;
        return float(state >> 8) / float(1 << 23) - 1.f;
    }
};

std::vector<float> Silence(float seconds) {
    return std::vector<float>(size_t(seconds * kRate), 0.f);
}

// The decay runs from t = 0, not from the end of the attack, so the peak stays below 1: attack
// 0.15 and decay 1.2 reach about 0.88. t must not be negative, or the ramp goes negative too.
float Env(float t, float attack, float decay) {
    return (t < attack ? t / attack : 1.f) * std::exp(-t / decay);
}

// Phase counts cycles, not radians, here and in Square and Saw. The wave starts at its peak: phase
// 0 gives 1, 0.25 gives 0 and 0.5 gives -1, so a note needs an attack ramp to avoid a click.
float Tri(float phase) {
    float f = phase - std::floor(phase);
    return 4.f * std::abs(f - 0.5f) - 1.f;
}

float Square(float phase, float duty = 0.5f) {
    return phase - std::floor(phase) < duty ? 1.f : -1.f;
}

// Band-limited-ish sawtooth from a few harmonics.
float Saw(float phase, int harmonics = 8) {
    // The highest partial is harmonics times the pitch and must stay below half of kRate, or it
    // folds back as a false tone. A 494 Hz note with 10 harmonics reaches 4940 Hz.
    float s = 0;
    for (int k = 1; k <= harmonics; ++k) s += std::sin(kTau * phase * float(k)) / float(k);
    return s * 0.6f;
}

// Adds a note to what is already in `out`, so overlapping calls mix. Times are in seconds, and
// whatever runs past the end of the buffer is cut off.
void Tone(std::vector<float>& out, float start, float length, float freq, float gain,
          const std::function<float(float)>& wave, float attack = 0.01f, float release = 0.05f) {
    size_t a = size_t(start * kRate), n = size_t(length * kRate);
    for (size_t i = 0; i < n && a + i < out.size(); ++i) {
        float t = float(i) / kRate;
        // The smallest of full level, rise and fall wins, so a release longer than the note's
        // second half eats into its body: length 0.25 with release 0.2 begins to fade after 0.05
        // s.
        float env = std::min({1.f, t / attack, (length - t) / release});
        out[a + i] += wave(freq * t) * gain * std::max(env, 0.f);
    }
}

// Blends the end into the start so the clip loops without a click.
void MakeLoop(std::vector<float>& s, float fadeSeconds) {
    // Capping the fade at half the clip keeps the tail being read apart from the head being
    // written. The clip gets shorter by the fade, so makers allocate that much extra: 4.3 s with a
    // 0.3 s fade leaves 4 s.
    size_t f = std::min(size_t(fadeSeconds * kRate), s.size() / 2);
    size_t n = s.size() - f;
    for (size_t i = 0; i < f; ++i) {
        float t = float(i) / float(f);
        // At i = 0 this is purely s[n], the sample that followed the new last one, s[n - 1], so
        // the wrap continues the original wave. The weight then moves over to the head.
        s[i] = s[i] * t + s[n + i] * (1.f - t);
    }
    s.resize(n);
}

// Note 69 is 440 Hz and 12 notes double the pitch, so 81 gives 880 Hz.
float Midi(int note) {
    return 440.f * std::pow(2.f, float(note - 69) / 12.f);
}

// A short loop of chords and a melody: `chords` root notes, one per bar.
std::vector<float> Song(const std::vector<int>& chords, const std::vector<int>& melody, float bpm,
                        int seed, const std::function<float(float)>& lead) {
    // Four beats to a bar: at 120 bpm a beat is 0.5 s and a bar 2 s, so four chords make 8 s. The
    // extra 0.3 s below is the tail that MakeLoop folds away, which keeps the loop a whole number
    // of bars.
    float beat = 60.f / bpm, bar = beat * 4.f;
    std::vector<float> out = Silence(bar * float(chords.size()) + 0.3f);
    for (size_t b = 0; b < chords.size(); ++b) {
        int root = chords[b];
        // Roots on A (9) and E (4) get a minor third, other roots a major one. Root 69 gives 69 %
        // 12 = 9, so its triad is 69, 72, 76.
        bool minor = (root % 12 == 9) || (root % 12 == 4);
        int third = minor ? 3 : 4;
        for (int k = 0; k < 4; ++k) {
            float t = float(b) * bar + float(k) * beat;
            Tone(out, t, beat * 0.9f, Midi(root - 12), 0.18f, Tri);
            for (int iv : {0, third, 7})
                Tone(out, t, beat * 0.5f, Midi(root + iv), 0.05f, Tri, 0.005f, 0.2f);
        }
    }
    // A noise tick on each half beat. It goes on through the tail, which starts on a bar line, so
    // the ticks still line up when the tail is blended into the start.
    Noise hat{uint32_t(seed)};
    for (size_t i = 0; i < out.size(); ++i) {
        float t = float(i) / kRate;
        float pos = std::fmod(t, beat * 0.5f);
        out[i] += hat.Next() * 0.03f * std::exp(-pos * 60.f);
    }
    // Each melody entry lasts half a beat, so eight fill a bar and four chords need 32. Zero is a
    // rest but still takes its slot.
    for (size_t i = 0; i < melody.size(); ++i)
        if (melody[i] > 0)
            Tone(out, float(i) * beat * 0.5f, beat * 0.45f, Midi(melody[i]), 0.12f, lead);
    MakeLoop(out, 0.3f);
    return out;
}

std::vector<float> Horn(float f1, float f2) {
    std::vector<float> out = Silence(0.8f);
    Tone(
        out, 0, 0.8f, f1, 0.3f, [](float p) { return Saw(p, 10); }, 0.02f, 0.08f);
    Tone(
        out, 0, 0.8f, f2, 0.25f, [](float p) { return Saw(p, 10); }, 0.02f, 0.08f);
    return out;
}

using Maker = std::function<std::vector<float>()>;
// Building this table synthesizes nothing; a maker runs only when Get calls it. The keys are the
// public clip names, and being in a std::map they stay sorted.
const std::map<std::string, Maker>& Makers() {
    static const std::map<std::string, Maker> m = {
        {"click",
         [] {
             std::vector<float> o = Silence(0.03f);
             Noise n{1};
             for (size_t i = 0; i < o.size(); ++i) {
                 float t = float(i) / kRate;
                 o[i] =
                     (n.Next() * 0.4f + std::sin(kTau * 2200.f * t) * 0.5f) * std::exp(-t * 250.f);
             }
             return o;
         }},
        {"click2",
         [] {
             std::vector<float> o = Silence(0.05f);
             for (size_t i = 0; i < o.size(); ++i) {
                 float t = float(i) / kRate;
                 o[i] = std::sin(kTau * 1200.f * t) * 0.6f * std::exp(-t * 90.f);
             }
             return o;
         }},
        {"chime",
         [] {
             std::vector<float> o = Silence(0.9f);
             for (size_t i = 0; i < o.size(); ++i) {
                 float t = float(i) / kRate;
                 float a = std::sin(kTau * 880.f * t) + 0.6f * std::sin(kTau * 1320.f * t) +
                           0.3f * std::sin(kTau * 1760.f * t);
                 // The second note runs on its own clock from 0.15 s. Without the test, Env would
                 // get a negative time and return a large negative gain, about -50 at t = 0.
                 float b = t > 0.15f ? std::sin(kTau * 1174.7f * (t - 0.15f)) *
                                           Env(t - 0.15f, 0.005f, 0.3f)
                                     : 0.f;
                 o[i] = (a * Env(t, 0.005f, 0.25f) + b) * 0.25f;
             }
             return o;
         }},
        {"beep",
         [] {
             std::vector<float> o = Silence(0.15f);
             Tone(
                 o, 0, 0.15f, 1000.f, 0.3f, [](float p) { return Square(p); }, 0.005f, 0.02f);
             return o;
         }},
        {"horn1", [] { return Horn(350.f, 440.f); }},
        {"horn2", [] { return Horn(300.f, 378.f); }},
        {"horn3", [] { return Horn(494.f, 622.f); }},
        {"engine_loop",
         [] {
             // 1 s of a four-stroke idle: 50 firing pulses, so it loops exactly.
             std::vector<float> o = Silence(1.f);
             for (size_t i = 0; i < o.size(); ++i) {
                 float t = float(i) / kRate;
                 // The sixth power narrows the raised sine into short pulses: full height stays 1,
                 // but the midpoint 0.5 drops to about 0.016. The 25, 50 and 100 Hz parts all fit
                 // whole cycles into the 1 s clip, which is why it needs no MakeLoop.
                 float fire = std::pow(0.5f + 0.5f * std::sin(kTau * 50.f * t), 6.f);
                 float body = Saw(25.f * t, 12) * 0.5f + std::sin(kTau * 100.f * t) * 0.2f;
                 o[i] = (body * (0.4f + 0.6f * fire)) * 0.35f;
             }
             return o;
         }},
        {"gear_shift",
         [] {
             std::vector<float> o = Silence(0.3f);
             Noise n{7};
             float lp = 0;
             for (size_t i = 0; i < o.size(); ++i) {
                 float t = float(i) / kRate;
                 // A one-pole low-pass: each sample moves lp a fifth of the way to the new noise
                 // value. A smaller factor sounds duller; the other makers' noise filters work the
                 // same way.
                 lp += (n.Next() - lp) * 0.2f;
                 o[i] = lp * Env(t, 0.002f, 0.04f) * 0.8f +
                        std::sin(kTau * 80.f * t) * Env(t, 0.004f, 0.06f) * 0.5f;
             }
             return o;
         }},
        {"door",
         [] {
             // A pneumatic hiss, then the thump of the door stopping.
             std::vector<float> o = Silence(1.3f);
             Noise n{9};
             float lp = 0;
             for (size_t i = 0; i < o.size(); ++i) {
                 float t = float(i) / kRate;
                 lp += (n.Next() - lp) * 0.35f;
                 // The hiss rises over 0.1 s and then falls in a line to zero at 1 s, exactly
                 // where the thump takes over.
                 float hiss = t < 1.f ? std::min(t * 10.f, 1.f) * (1.f - t) : 0.f;
                 float thump = t > 1.f
                                   ? std::sin(kTau * 70.f * (t - 1.f)) * Env(t - 1.f, 0.003f, 0.07f)
                                   : 0.f;
                 o[i] = lp * hiss * 0.35f + thump * 0.7f;
             }
             return o;
         }},
        {"thunder",
         [] {
             std::vector<float> o = Silence(3.5f);
             Noise n{11};
             float brown = 0, crack = 0;
             for (size_t i = 0; i < o.size(); ++i) {
                 float t = float(i) / kRate;
                 float w = n.Next();
                 // Summing the noise gives a deep rumble. The 0.999 factor pulls the sum back
                 // towards zero so it doesn't drift and stick at a limit.
                 brown = std::clamp(brown + w * 0.02f, -1.f, 1.f) * 0.999f;
                 crack += (w - crack) * 0.6f;
                 float rumble =
                     brown * (0.6f + 0.4f * std::sin(kTau * 1.3f * t)) * Env(t, 0.15f, 1.2f);
                 // The crack peaks within milliseconds while the rumble swells over 0.15 s. The
                 // sum is clamped before the 0.8 gain, so peaks flatten at 0.8.
                 o[i] =
                     std::clamp(rumble * 2.5f + crack * Env(t, 0.002f, 0.15f) * 0.6f, -1.f, 1.f) *
                     0.8f;
             }
             return o;
         }},
        {"rain_loop",
         [] {
             // A rain bed: a deep wash and a bright hiss that swell slowly,
             // with a dense scatter of drops on hard surfaces over them.
             std::vector<float> o = Silence(4.3f);
             Noise n{13}, m{14};
             float wash = 0, hiss = 0, hissLow = 0;
             for (size_t i = 0; i < o.size(); ++i) {
                 float t = float(i) / kRate;
                 wash += (n.Next() - wash) * 0.04f;
                 float w = m.Next();
                 hissLow += (w - hissLow) * 0.5f;
                 hiss = w - hissLow; // high-passed
                 // One swell takes 4 s, the length left after MakeLoop, so the level matches at
                 // the wrap. Changing either length breaks that match.
                 float swell = 0.85f + 0.15f * std::sin(kTau * 0.25f * t);
                 o[i] = (wash * 0.9f + hiss * 0.12f) * swell;
             }
             Noise drops{17};
             for (int d = 0; d < 900; ++d) {
                 // Keeping the start at least 600 samples from the end is what lets the inner loop
                 // write without a bounds check. By 600 samples, about 14 ms, a drop has decayed
                 // to under 1 percent.
                 size_t at = size_t((drops.Next() * 0.5f + 0.5f) * float(o.size() - 600));
                 float f = 1800.f + (drops.Next() * 0.5f + 0.5f) * 3200.f;
                 float g = 0.03f + 0.05f * (drops.Next() * 0.5f + 0.5f);
                 for (size_t i = 0; i < 600; ++i) {
                     float t = float(i) / kRate;
                     o[at + i] += std::sin(kTau * f * t) * std::exp(-t * 400.f) * g;
                 }
             }
             MakeLoop(o, 0.3f);
             return o;
         }},
        {"city_ambience_loop",
         [] {
             // The city a street away: a low traffic rumble that rises and
             // falls as cars pass, tyre hiss, two far horns and a few birds.
             std::vector<float> o = Silence(8.3f);
             Noise n{31}, h{32};
             float rumble = 0, rumble2 = 0, tyre = 0, tyreLow = 0;
             for (size_t i = 0; i < o.size(); ++i) {
                 float t = float(i) / kRate;
                 rumble += (n.Next() - rumble) * 0.01f;
                 rumble2 += (rumble - rumble2) * 0.02f;
                 float w = h.Next();
                 tyreLow += (w - tyreLow) * 0.08f;
                 tyre += (tyreLow - tyre) * 0.3f;
                 // The product of two slow sines stays between -1 and 1, so the tyre gain stays
                 // between 0 and 1 and rises unevenly. Neither sine fits whole cycles into 8 s;
                 // the crossfade covers the difference.
                 float passing =
                     0.5f + 0.5f * std::sin(kTau * 0.12f * t) * std::sin(kTau * 0.37f * t + 1.f);
                 o[i] = rumble2 * 3.5f + tyre * 0.18f * passing;
             }
             Tone(
                 o, 2.1f, 0.35f, 392.f, 0.025f, [](float p) { return Saw(p, 6); }, 0.02f, 0.1f);
             Tone(
                 o, 5.6f, 0.5f, 330.f, 0.02f, [](float p) { return Saw(p, 6); }, 0.02f, 0.15f);
             Noise birds{33};
             for (int b = 0; b < 7; ++b) {
                 // Calls start between 0.5 and 7.5 s and their three chirps end before 7.8 s,
                 // clear of both stretches that MakeLoop blends.
                 float at = 0.5f + (birds.Next() * 0.5f + 0.5f) * 7.f;
                 for (int c = 0; c < 3; ++c) {
                     size_t a = size_t((at + 0.09f * float(c)) * kRate);
                     float f0 = 3200.f + 600.f * birds.Next();
                     float phase = 0;
                     for (size_t i = 0; i < 2600 && a + i < o.size(); ++i) {
                         float t = float(i) / kRate;
                         // The pitch climbs during the chirp, so phase is summed sample by sample.
                         // Multiplying the current frequency by t instead would make the sweep
                         // rise twice as fast.
                         phase += (f0 + 1800.f * t / 0.06f) / kRate;
                         o[a + i] += std::sin(kTau * phase) * Env(t, 0.004f, 0.015f) * 0.02f;
                     }
                 }
             }
             MakeLoop(o, 0.3f);
             return o;
         }},
        {"menu_theme",
         [] {
             return Song({60, 67, 69, 65},
                         {72, 0, 74, 76, 79, 0, 76, 74, 71, 0,  74, 0,  76, 72, 0,  0,
                          72, 0, 76, 74, 72, 0, 69, 0,  69, 72, 0,  77, 76, 0,  72, 0},
                         120.f, 21, Tri);
         }},
        {"radio1",
         [] {
             return Song({57, 65, 60, 67},
                         {69, 72, 76, 72, 69, 0,  77, 76, 72, 0,  76, 79, 77, 76, 72, 0,
                          72, 76, 79, 84, 79, 76, 74, 0,  74, 79, 0,  74, 71, 67, 0,  0},
                         104.f, 31, [](float p) { return Square(p, 0.3f) * 0.6f; });
         }},
        {"radio2",
         [] {
             return Song({62, 67, 64, 69},
                         {74, 74, 0,  78, 81, 0,  78, 0, 79, 79, 0,  83, 86, 0,  83, 0,
                          76, 79, 83, 0,  79, 76, 0,  0, 81, 0,  85, 88, 85, 81, 0,  0},
                         132.f, 41, [](float p) { return Saw(p, 6) * 0.7f; });
         }},
        {"radio3",
         [] {
             return Song({55, 60, 52, 62}, {67, 0, 0, 71, 74, 0, 0, 0, 72, 0, 0, 76, 79, 0, 0, 0,
                                            71, 0, 0, 67, 64, 0, 0, 0, 74, 0, 0, 78, 81, 0, 0, 0},
                         88.f, 51, [](float p) {
                             return std::sin(kTau * p) + 0.3f * std::sin(kTau * 2.f * p);
                         });
         }},
        {"buy",
         [] {
             std::vector<float> o = Silence(0.45f);
             Tone(
                 o, 0.f, 0.1f, 988.f, 0.3f, [](float p) { return Square(p, 0.25f); }, 0.003f,
                 0.02f);
             // Starts 0.02 s before the first note ends, so the two overlap without a gap.
             Tone(
                 o, 0.08f, 0.35f, 1319.f, 0.3f, [](float p) { return Square(p, 0.25f); }, 0.003f,
                 0.25f);
             return o;
         }},
        {"reward",
         [] {
             std::vector<float> o = Silence(0.9f);
             int notes[] = {72, 76, 79, 84};
             for (int i = 0; i < 4; ++i)
                 Tone(o, float(i) * 0.1f, i == 3 ? 0.5f : 0.12f, Midi(notes[i]), 0.25f, Tri, 0.004f,
                      i == 3 ? 0.35f : 0.03f);
             return o;
         }},
        {"alarm",
         [] {
             std::vector<float> o = Silence(1.f);
             // Each 0.24 s tone sits in a 0.25 s slot, leaving a short gap. The pitches alternate
             // 800, 600, 800, 600.
             for (int k = 0; k < 4; ++k)
                 Tone(
                     o, float(k) * 0.25f, 0.24f, k % 2 ? 600.f : 800.f, 0.25f,
                     [](float p) { return Square(p); }, 0.005f, 0.01f);
             return o;
         }},
        {"siren",
         [] {
             // Two-tone wail: 0.5 s high, 0.5 s low with short glides, looped.
             std::vector<float> o = Silence(2.1f);
             float phase = 0;
             for (size_t i = 0; i < o.size(); ++i) {
                 float t = float(i) / kRate;
                 // Clamping a sine scaled by 6 gives a square-like wave with short slopes: the
                 // pitch holds at 930 or 590 Hz and glides between them in about 0.05 s.
                 float high = std::clamp(std::sin(kTau * t) * 6.f, -1.f, 1.f);
                 phase += (760.f + 170.f * high) / kRate;
                 o[i] = Saw(phase, 5) * 0.22f;
             }
             // Leaves 2 s, two whole wails, so the pitch pattern is at the same point on both
             // sides of the wrap.
             MakeLoop(o, 0.1f);
             return o;
         }},
        {"scream",
         [] {
             std::vector<float> o = Silence(0.8f);
             Noise n{23};
             float phase = 0;
             for (size_t i = 0; i < o.size(); ++i) {
                 float t = float(i) / kRate;
                 float f = 900.f - 450.f * t + 40.f * std::sin(kTau * 7.f * t);
                 phase += f / kRate;
                 // Fades in over 0.05 s and out over the last 0.125 s, reaching zero at the 0.8 s
                 // buffer end.
                 o[i] = (Saw(phase, 6) * 0.5f + n.Next() * 0.08f) *
                        std::min({1.f, t * 20.f, (0.8f - t) * 8.f});
             }
             return o;
         }},
    };
    return m;
}
} // namespace

namespace {
// Synthesized clips by name. Low memory drops the ones no source holds; they
// are made again when next asked for.
std::map<std::string, AudioClipPtr>& Cache() {
    static std::map<std::string, AudioClipPtr> cache;
    // Registered once, on the first use of the cache. It is declared after the map so that at exit
    // it is destroyed before the map its callback works on.
    static AppLifecycleSubscription lowMemory([](AppEvent e) {
        if (e == AppEvent::LowMemory) SynthClips::DropUnused();
    });
    return cache;
}
} // namespace

size_t SynthClips::DropUnused() {
    // A count of 1 means the cache's own pointer is the last one. Clips held elsewhere stay, so
    // later requests still share them.
    return std::erase_if(Cache(), [](const auto& kv) { return kv.second.use_count() == 1; });
}

AudioClipPtr SynthClips::Get(const std::string& name) {
    auto& cache = Cache();
    // Callers get the same clip object, not a copy, so a change to its samples is heard by
    // everyone using it.
    if (auto it = cache.find(name); it != cache.end()) return it->second;
    auto mk = Makers().find(name);
    // A failed lookup is not remembered, so each request for an unknown name logs again.
    if (mk == Makers().end()) {
        Log::Warning("no synthesized sound named '" + name + "'");
        return nullptr;
    }
    auto clip = std::make_shared<AudioClip>();
    clip->name = name;
    clip->sampleRate = kRate;
    clip->samples = mk->second();
    // Mixed tones and filtered noise have no guaranteed peak, so this is where samples are held to
    // -1 to 1. The clip is cached only after that, once it is complete.
    for (float& s : clip->samples) s = std::clamp(s, -1.f, 1.f);
    cache[name] = clip;
    return clip;
}

const std::vector<std::string>& SynthClips::Names() {
    // Built once from the table's keys, so the list is in alphabetical order and a new maker
    // appears in it by itself.
    static const std::vector<std::string> names = [] {
        std::vector<std::string> n;
        for (auto& [k, v] : Makers()) n.push_back(k);
        return n;
    }();
    return names;
}

// The positional mixer's cost per frame on the null device: a City's worth
// of voices (the bus engine's synth, twenty passing traffic hums, a siren,
// the radio and the ambience), moving, one 1/60 s frame per iteration.
#include "content/audio/SynthClips.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/EngineSynth.h"
#include "platform/audio/OpenAlMixer.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include <benchmark/benchmark.h>

namespace {
// The scene is built by hand and engine.Frame is never called, so the timed loop holds only the
// position writes and the mixer's update, not the game's simulation.
void BM_MixCityVoices(benchmark::State& state) {
    Log::SetQuiet(true);
    Engine engine;
    // Borrowed pointers: the sources belong to objects in the engine's scene, so they are used
    // only while engine is alive.
    std::vector<AudioSource*> moving;
    engine.buildList.push_back({"Bench", [&](Scene&, std::shared_ptr<void>) {
                                    GameObject::Create("Ears")->AddComponent<AudioListener>();
                                    auto add = [&](const char* clip, float spatial) {
                                        auto* s =
                                            GameObject::Create(clip)->AddComponent<AudioSource>();
                                        s->clip = SynthClips::Get(clip);
                                        s->loop = true;
                                        s->spatialBlend = spatial;
                                        return s;
                                    };
                                    // The hums and the siren go into moving; the radio, ambience
                                    // and bus are added without being kept there, so they stay
                                    // where they were created.
                                    for (int i = 0; i < 20; ++i)
                                        moving.push_back(add("engine_loop", 1.f));
                                    moving.push_back(add("siren", 1.f));
                                    add("radio1", 0.f);
                                    add("city_ambience_loop", 0.f);
                                    auto* bus = add("engine_loop", 1.f);
                                    // The helper gave this source a looping clip; it is cleared so
                                    // that the synth set below is its only sound.
                                    bus->clip = nullptr;
                                    auto synth = std::make_shared<EngineSynth>();
                                    synth->SetRpm(1400.f);
                                    synth->SetLoad(0.6f);
                                    bus->generator = synth;
                                }});
    engine.Boot();
    for (AudioSource* s : AudioSource::All()) s->Play();
    auto mixer = OpenAlMixer::Create(OpenAlMixer::Output::Null);
    if (!mixer) {
        state.SkipWithError("no OpenAL");
        return;
    }
    int frame = 0;
    for (auto _ : state) {
        for (size_t i = 0; i < moving.size(); ++i) {
            // Angle in radians: each source starts one radian after the previous and advances 0.01
            // per frame. On a circle of radius 30 that is 0.3 units a frame, or 18 units per
            // simulated second.
            float a = float(frame) * 0.01f + float(i);
            moving[i]->transform().SetLocalPosition({30.f * std::cos(a), 0, 30.f * std::sin(a)});
        }
        mixer->Update(1.f / 60.f);
        ++frame;
    }
    // The builder makes 20 hums, a siren, a radio, an ambience and a bus: 24 sources.
    state.counters["voices"] = double(AudioSource::All().size());
}
BENCHMARK(BM_MixCityVoices)->Unit(benchmark::kMicrosecond);
} // namespace

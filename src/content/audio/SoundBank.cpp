#include "content/audio/SoundBank.h"
#include "platform/core/Log.h"
#include <cmath>
#include <map>
#include <mutex>

// Until the synthesizer lands, clips are short placeholder tones.
namespace {
AudioClipPtr Tone(const std::string& name, float seconds, float hz) {
    auto c = std::make_shared<AudioClip>();
    c->name = name;
    size_t n = size_t(seconds * float(c->sampleRate));
    c->samples.resize(n);
    for (size_t i = 0; i < n; ++i) {
        float t = float(i) / float(c->sampleRate);
        float env = 1.f - float(i) / float(n);
        c->samples[i] = 0.2f * env * std::sin(6.2831853f * hz * t);
    }
    return c;
}
} // namespace

AudioClipPtr SoundBank::Clip(const std::string& clipName) {
    static std::map<std::string, AudioClipPtr> cache;
    auto it = cache.find(clipName);
    if (it != cache.end()) return it->second;
    AudioClipPtr c = Tone(clipName, clipName == "menu_theme" ? 8.f : 0.15f, 440.f);
    cache[clipName] = c;
    return c;
}

AudioSource* SoundBank::Source(GameObject* parent, const std::string& name,
                               const std::string& clipName, bool loop) {
    GameObject* go = GameObject::Create(name, parent);
    auto* s = go->AddComponent<AudioSource>();
    s->clip = Clip(clipName);
    s->loop = loop;
    return s;
}

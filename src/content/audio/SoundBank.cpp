/*
 * Resolves clip names through SynthClips and puts audio sources on new child objects; an unknown
 * name is only logged, so the source is still returned, with a null clip.
 */
#include "content/audio/SoundBank.h"
#include "content/audio/SynthClips.h"
#include "platform/core/Log.h"

AudioClipPtr SoundBank::Clip(const std::string& clipName) {
    AudioClipPtr c = SynthClips::Get(clipName);
    if (!c) Log::Warning("no sound named '" + clipName + "'");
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

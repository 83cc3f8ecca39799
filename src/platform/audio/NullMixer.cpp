#include "platform/audio/AudioMixer.h"
#include "platform/audio/AudioSource.h"

void NullMixer::Update(float realDelta) {
    if (AudioListener::pause) return;
    // By index: a source may stop (never destroy) others while advancing.
    const auto& sources = AudioSource::All();
    for (size_t i = 0; i < sources.size(); ++i) sources[i]->Advance(realDelta);
}

#include "platform/audio/AudioMixer.h"
#include "platform/audio/AudioSource.h"

void NullMixer::Update(float realDelta) {
    if (AudioListener::pause) return;
    auto sources = AudioSource::All();
    for (AudioSource* s : sources) s->Advance(realDelta);
}

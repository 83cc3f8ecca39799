/*
 * Plays the software mix through SDL's audio queue instead of a callback, so mixing stays on the
 * thread that calls Update. Each Update measures what is still queued, mixes just enough to
 * restore the target and advances the sources by that span. Without any device it only moves the
 * play positions.
 */
#include "platform/audio/SdlMixer.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/MixBuffer.h"
#include "platform/core/Log.h"
#include <SDL.h>
#include <algorithm>
#include <vector>

namespace {
constexpr int kRate = 44100;
// About 2646 frames at kRate. More would delay new sounds; less would let a slow frame empty the
// queue.
constexpr float kLatency = 0.06f; // seconds kept queued ahead

class SdlMixer : public AudioMixer {
public:
    ~SdlMixer() override {
        if (device_) SDL_CloseAudioDevice(device_);
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }

    void Open() {
        SDL_AudioSpec want{};
        want.freq = kRate;
        want.format = AUDIO_F32SYS;
        want.channels = 1;
        want.samples = 1024;
        bool subsystem = SDL_InitSubSystem(SDL_INIT_AUDIO) == 0;
        // No callback is set, which is what allows SDL_QueueAudio, and no format changes are
        // allowed, so SDL converts from mono float if needed.
        if (subsystem) device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &spec_, 0);
        if (!device_) {
            std::string why = SDL_GetError();
            if (subsystem) SDL_AudioQuit();
            if (SDL_AudioInit("dummy") == 0)
                device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &spec_, 0);
            Log::Warning("audio: no sound device (" + why + "); running silent");
            silent_ = true;
        }
        // SDL opens devices paused.
        if (device_) SDL_PauseAudioDevice(device_, 0);
    }

    void Update(float realDelta) override {
        const auto& sources = AudioSource::All();
        if (AudioListener::pause) return; // positions hold; the device drains to silence
        if (!device_) {
            for (AudioSource* s : std::vector<AudioSource*>(sources)) s->Advance(realDelta);
            return;
        }
        int queued = int(SDL_GetQueuedAudioSize(device_) / sizeof(float));
        // Keep the queue at the target; a long frame still mixes at most 1/4 s.
        int frames = std::clamp(int(kLatency * kRate) - queued, 0, kRate / 4);
        // A full queue adds nothing, and the positions wait with it.
        if (frames == 0) return;
        buffer_.resize(size_t(frames));
        std::vector<AudioSource*> snapshot(sources);
        MixBuffer::Mix(snapshot, AudioListener::volume, kRate, buffer_.data(), frames);
        // SDL copies the samples, so the buffer can be reused next time.
        SDL_QueueAudio(device_, buffer_.data(), Uint32(frames * sizeof(float)));
        // Advances by what was mixed, not by realDelta, so the next block continues exactly where
        // this one ended.
        for (AudioSource* s : snapshot) s->Advance(float(frames) / float(kRate));
    }

    const char* Name() const override { return silent_ ? "sdl-silent" : "sdl"; }

private:
    SDL_AudioDeviceID device_ = 0;
    SDL_AudioSpec spec_{};
    std::vector<float> buffer_;
    bool silent_ = false;
};
} // namespace

std::unique_ptr<AudioMixer> CreateSdlMixer() {
    auto m = std::make_unique<SdlMixer>();
    m->Open();
    return m;
}

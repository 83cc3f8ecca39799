/*
 * Tracks playback as flags, a position in clip seconds and a list of one-shots. Constructors and
 * the destructor maintain a shared registry of sources, which a mixer reaches through All(). Play
 * and PlayOneShot need an active, enabled source; Advance then moves both kinds of playback on and
 * ends them. Enabled listeners sit in a second list whose last entry is the one that hears.
 */
#include "platform/audio/AudioSource.h"
#include <algorithm>
#include <cmath>

namespace {
std::vector<AudioSource*>& Registry() {
    static std::vector<AudioSource*> all;
    return all;
}
} // namespace

AudioSource::AudioSource() {
    Registry().push_back(this);
}

AudioSource::AudioSource(const AudioSource& o) : Component(o) {
    // Assignment copies settings but no registry entry, so the copy has to enter itself.
    Registry().push_back(this);
    *this = o;
}

AudioSource& AudioSource::operator=(const AudioSource& o) {
    Component::operator=(o);
    AudioSourceSettings::operator=(o);
    playing_ = paused_ = false;
    position_ = 0.f;
    playCount_ = 0;
    oneShots_.clear();
    return *this;
}

AudioSource::~AudioSource() {
    std::erase(Registry(), this);
}

const std::vector<AudioSource*>& AudioSource::All() {
    return Registry();
}

// Room for a few overlapping one-shots (a thunder clap, a chime), made with
// the scene or when a pool makes the copy, so the first one in play
// allocates nothing.
void AudioSource::Awake() {
    oneShots_.reserve(4);
}
void AudioSource::Reserve() {
    oneShots_.reserve(4);
}

void AudioSource::OnEnable() {
    if (playOnAwake) Play();
}

void AudioSource::OnDisable() {
    playing_ = false;
    paused_ = false;
}

void AudioSource::Play() {
    if (!isActiveAndEnabled()) return;
    // With neither clip nor generator the source stays stopped, though playCount_ still rises.
    playing_ = clip != nullptr || generator != nullptr;
    paused_ = false;
    position_ = 0.f;
    ++playCount_;
}

void AudioSource::Stop() {
    playing_ = false;
    paused_ = false;
    position_ = 0.f;
    oneShots_.clear();
}

void AudioSource::Pause() {
    if (playing_) paused_ = true;
}

void AudioSource::UnPause() {
    paused_ = false;
}

void AudioSource::PlayOneShot(AudioClipPtr c, float volumeScale) {
    if (!c || !isActiveAndEnabled()) return;
    oneShots_.push_back({std::move(c), volumeScale, 0.0});
}

void AudioSource::Advance(float seconds) {
    if (playing_ && !paused_ && !clip) {
        position_ += seconds * pitch; // a generator plays on until stopped
    } else if (playing_ && !paused_) {
        position_ += seconds * pitch;
        float len = clip->length();
        if (position_ >= len) {
            if (loop && len > 0.f) {
                // Keeps the overshoot so a loop holds its timing: at 1.9 s of a 2 s clip, 0.3 s
                // more gives 2.2, which wraps to 0.2.
                position_ = std::fmod(position_, len);
            } else {
                playing_ = false;
                position_ = 0.f;
            }
        }
    }
    // One-shots count in samples and move even while the main clip is paused: 0.5 s at pitch 2 on
    // a 44100 Hz clip adds 44100.
    for (auto& s : oneShots_) s.position += double(seconds) * pitch * s.clip->sampleRate;
    std::erase_if(oneShots_,
                  [](const OneShot& s) { return s.position >= double(s.clip->samples.size()); });
}

namespace {
std::vector<AudioListener*>& Listeners() {
    static std::vector<AudioListener*> enabled;
    return enabled;
}
} // namespace

AudioListener* AudioListener::Current() {
    return Listeners().empty() ? nullptr : Listeners().back();
}

AudioListener::~AudioListener() {
    std::erase(Listeners(), this);
}

void AudioListener::OnEnable() {
    Listeners().push_back(this);
}

void AudioListener::OnDisable() {
    // Disabling the newest listener hands hearing back to the one enabled before it.
    std::erase(Listeners(), this);
}

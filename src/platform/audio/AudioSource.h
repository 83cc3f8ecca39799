#pragma once
#include "platform/audio/AudioClip.h"
#include "platform/core/Component.h"
#include <vector>

// A sound player on a game object. The mixer (a real device or the null one)
// reads every live source; headless, play positions advance in real time.
class AudioSource : public Component {
    COMPONENT(AudioSource)
public:
    AudioSource();
    AudioSource(const AudioSource& o);
    ~AudioSource() override;

    AudioClipPtr clip;
    float volume = 1.f;
    float pitch = 1.f;
    bool loop = false;
    bool playOnAwake = false;
    bool mute = false;
    float spatialBlend = 0.f; // 0: 2D, 1: 3D

    void Play();
    void Stop();
    void Pause();
    void UnPause();
    void PlayOneShot(AudioClipPtr c, float volumeScale = 1.f);
    bool isPlaying() const { return playing_ && !paused_; }
    bool isPaused() const { return paused_; }
    float time() const { return position_; }

    // Mixer side.
    struct OneShot {
        AudioClipPtr clip;
        float volume;
        double position;
    };
    // Advances play positions by `seconds`; a clip that ends stops its source.
    void Advance(float seconds);
    double samplePosition() const { return position_ * (clip ? clip->sampleRate : 1); }
    std::vector<OneShot>& oneShots() { return oneShots_; }
    static const std::vector<AudioSource*>& All();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    bool playing_ = false;
    bool paused_ = false;
    float position_ = 0.f;
    std::vector<OneShot> oneShots_;
};

// The ears of the scene, on a camera object; also the master volume and the
// listener's pause, as the game sets them.
class AudioListener : public Component {
    COMPONENT(AudioListener)
public:
    static inline float volume = 1.f;
    static inline bool pause = false;
};

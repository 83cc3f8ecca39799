#pragma once
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioGenerator.h"
#include "platform/core/Component.h"
#include <memory>
#include <vector>

// What a sound player is configured with. Copies (fresh and recycled) take it
// whole, so a new setting goes here to travel with them.
struct AudioSourceSettings {
    AudioClipPtr clip;
    float volume = 1.f;
    float pitch = 1.f;
    bool loop = false;
    bool playOnAwake = false;
    bool mute = false;
    float spatialBlend = 0.f;  // 0: 2D, 1: 3D
    float minDistance = 1.f;   // metres within which a 3D source is at full level
    float maxDistance = 500.f; // beyond it the level falls no further
    float dopplerLevel = 1.f;  // 0: no pitch shift from motion
    // Plays in place of `clip` when set (a looping, endless sound).
    std::shared_ptr<AudioGenerator> generator;
    bool operator==(const AudioSourceSettings&) const = default;
};

// A sound player on a game object. The mixer (a real device or the null one)
// reads every live source; headless, play positions advance in real time.
// With spatialBlend 1 it sounds from its object's place in the world (level
// falling from minDistance to maxDistance, pitch shifted by relative motion);
// at 0 it is a plain source (radio, UI).
class AudioSource : public Component, public AudioSourceSettings {
    COMPONENT(AudioSource)
public:
    AudioSource();
    AudioSource(const AudioSource& o);
    // Copies the settings and starts stopped, as a copy does.
    AudioSource& operator=(const AudioSource& o);
    ~AudioSource() override;

    const AudioSourceSettings& settings() const { return *this; }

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
        bool sounding = false; // handed to the device
    };
    // Advances play positions by `seconds`; a clip that ends stops its source.
    void Advance(float seconds);
    double samplePosition() const { return position_ * (clip ? clip->sampleRate : 1); }
    // Changes with every Play(), so the mixer sees a restart of a playing source.
    unsigned playCount() const { return playCount_; }
    std::vector<OneShot>& oneShots() { return oneShots_; }
    static const std::vector<AudioSource*>& All();

protected:
    void Awake() override;
    void Reserve() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    bool playing_ = false;
    bool paused_ = false;
    float position_ = 0.f;
    unsigned playCount_ = 0;
    std::vector<OneShot> oneShots_;
};

// The ears of the scene, on a camera object; also the master volume and the
// listener's pause, as the game sets them. The one enabled last hears.
class AudioListener : public Component {
    COMPONENT(AudioListener)
public:
    static inline float volume = 1.f;
    static inline bool pause = false;
    AudioListener() = default;
    AudioListener(const AudioListener& o) : Component(o) {}
    AudioListener& operator=(const AudioListener&) = default;
    ~AudioListener() override;
    // The listener that hears now, or null.
    static AudioListener* Current();

protected:
    void OnEnable() override;
    void OnDisable() override;
};

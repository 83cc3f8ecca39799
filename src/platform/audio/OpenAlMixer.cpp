/*
 * Mirrors the game's sources onto OpenAL sources once a frame. Update makes the context current,
 * applies the listener's pause and places the listener, then starts, stops or adjusts a voice for
 * each source and hands new one-shots to pooled OpenAL sources. After that it releases voices
 * whose source is gone, reclaims finished one-shots and unused buffers, and renders the frame if
 * the device is a loopback one. Play positions advance last, so voices start from where the frame
 * began.
 */
#include "platform/audio/OpenAlMixer.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Transform.h"
#include "platform/render/Renderer.h"
#include "platform/services/AppLifecycle.h"
#include <AL/al.h>
#include <AL/alc.h>
#include <AL/alext.h>
#include <algorithm>
#include <cmath>
#include <map>
#include <unordered_map>

namespace {
constexpr int kStreamBuffers = 4;
constexpr int kStreamFrames = 1024; // ~23 ms each: ~93 ms queued
constexpr float kMaxSpeed = 120.f;  // m/s; faster means a jump (a respawn), not motion

// The game's world is left-handed (+Z forward), OpenAL's right-handed.
void ToAl(Vector3 v, float out[3]) {
    out[0] = v.x;
    out[1] = v.y;
    out[2] = -v.z;
}

// Velocity from two positions; a jump or a frame of no time gives none.
Vector3 VelocityOf(Vector3 now, Vector3 before, bool hadBefore, float dt) {
    // The first sighting has no earlier position, and a tiny dt would blow up the division. Moving
    // 1 m in 1/60 s gives 60 m/s and is kept; 3 m gives 180 m/s and counts as a jump.
    if (!hadBefore || dt < 1e-4f) return Vector3(0);
    Vector3 v = (now - before) / dt;
    return glm::length(v) > kMaxSpeed ? Vector3(0) : v;
}

// Clamps before scaling, so a sample beyond the range saturates at 32767 or -32767 instead of
// wrapping round.
void ToPcm16(const std::vector<float>& samples, std::vector<ALshort>& pcm) {
    pcm.resize(samples.size());
    for (size_t i = 0; i < samples.size(); ++i)
        pcm[i] = ALshort(std::lround(std::clamp(samples[i], -1.f, 1.f) * 32767.f));
}

// The OpenAL side of one AudioSource. The clip, generator and play count record what was last
// started, and a difference from the source triggers a restart. Holding the clip also keeps its
// entry in `buffers` from expiring while the buffer is attached here.
struct Voice {
    ALuint source = 0;
    AudioClipPtr clip;
    std::shared_ptr<AudioGenerator> generator;
    std::vector<ALuint> stream;
    unsigned playCount = ~0u;
    Vector3 lastPosition{0};
    bool hasLast = false, seen = false;
};

// A one-shot in flight. It owns its clip reference, so it can play to its end after the
// AudioSource has dropped the shot or been destroyed.
struct Shot {
    ALuint source = 0;
    AudioClipPtr clip;
};
} // namespace

struct OpenAlMixer::Impl {
    ALCdevice* device = nullptr;
    ALCcontext* context = nullptr;
    bool loopback = false;
    LPALCRENDERSAMPLESSOFT render = nullptr;
    LPALCDEVICEPAUSESOFT pauseDevice = nullptr;
    LPALCDEVICERESUMESOFT resumeDevice = nullptr;
    // Keyed by address only. The key may belong to a destroyed source until Update sweeps the map,
    // so it must not be dereferenced there.
    std::unordered_map<AudioSource*, Voice> voices;
    std::vector<Shot> shots;
    std::vector<ALuint> idle; // one-shot sources to reuse
    // The weak pointer lets a clip die while its buffer is cached, and shows when the buffer can
    // go.
    std::map<const AudioClip*, std::pair<std::weak_ptr<const AudioClip>, ALuint>> buffers;
    std::vector<ALuint> heldByPause; // playing when the listener paused
    bool listenerPaused = false;
    Vector3 listenerLast{0};
    bool listenerHas = false;
    // The fraction of a sample frame left over from the last Render.
    double renderCarry = 0;
    // Reused every frame: a frame of sound allocates nothing once warm.
    std::vector<float> rendered, scratch;
    std::vector<ALshort> pcm;
    std::vector<AudioSource*> sources;
    AppLifecycleSubscription background;

    // Teardown runs from users to owners: OpenAL refuses to delete a buffer still attached to a
    // source, so voices and one-shot sources go before the buffers, then the context, then the
    // device. One-shot sources join the idle list so that one call deletes them all.
    ~Impl() {
        for (auto& [src, v] : voices) Release(v);
        for (Shot& s : shots) idle.push_back(s.source);
        if (!idle.empty()) alDeleteSources(ALsizei(idle.size()), idle.data());
        for (auto& [key, b] : buffers) alDeleteBuffers(1, &b.second);
        alcMakeContextCurrent(nullptr);
        if (context) alcDestroyContext(context);
        if (device) alcCloseDevice(device);
    }

    // If the context fails, the open device stays in `device` for Create to close.
    bool OpenSystem() {
        device = alcOpenDevice(nullptr);
        if (!device) return false;
        context = alcCreateContext(device, nullptr);
        return context != nullptr;
    }

    bool OpenLoopback() {
        // Asked of the null device because no device is open yet.
        if (!alcIsExtensionPresent(nullptr, "ALC_SOFT_loopback")) return false;
        auto open = reinterpret_cast<LPALCLOOPBACKOPENDEVICESOFT>(
            alcGetProcAddress(nullptr, "alcLoopbackOpenDeviceSOFT"));
        device = open ? open(nullptr) : nullptr;
        if (!device) return false;
        render = reinterpret_cast<LPALCRENDERSAMPLESSOFT>(
            alcGetProcAddress(device, "alcRenderSamplesSOFT"));
        // Key and value pairs ended by a zero. A loopback device has no hardware format to adopt,
        // so layout, type and rate are given here; they must match the interleaved stereo floats
        // that Render makes room for.
        ALCint attrs[] = {ALC_FORMAT_CHANNELS_SOFT,
                          ALC_STEREO_SOFT,
                          ALC_FORMAT_TYPE_SOFT,
                          ALC_FLOAT_SOFT,
                          ALC_FREQUENCY,
                          kSampleRate,
                          ALC_HRTF_SOFT,
                          ALC_FALSE,
                          0};
        context = alcCreateContext(device, attrs);
        loopback = true;
        // Without the render function a loopback context could never produce samples, so that
        // counts as a failure too.
        return context != nullptr && render != nullptr;
    }

    void Configure() {
        alcMakeContextCurrent(context);
        // Level falls as reference / distance between the two limits: with minDistance 2 a source
        // 8 m away plays at 0.25. Past maxDistance it stays level.
        alDistanceModel(AL_INVERSE_DISTANCE_CLAMPED);
        alDopplerFactor(1.f);
        alSpeedOfSound(343.3f);
        // Where the extension is absent both pointers stay null, and the background handler then
        // does nothing.
        if (alcIsExtensionPresent(device, "ALC_SOFT_pause_device")) {
            pauseDevice = reinterpret_cast<LPALCDEVICEPAUSESOFT>(
                alcGetProcAddress(device, "alcDevicePauseSOFT"));
            resumeDevice = reinterpret_cast<LPALCDEVICERESUMESOFT>(
                alcGetProcAddress(device, "alcDeviceResumeSOFT"));
        }
        // In the background the device stops drawing power; play positions hold.
        background = AppLifecycleSubscription([this](AppEvent e) {
            if (e == AppEvent::EnterBackground && pauseDevice) pauseDevice(device);
            if (e == AppEvent::EnterForeground && resumeDevice) resumeDevice(device);
        });
    }

    // Uploads a clip on its first use and returns the same buffer afterwards, so sources playing
    // one clip share it. The clip must not be null.
    ALuint Buffer(const AudioClipPtr& clip) {
        auto it = buffers.find(clip.get());
        if (it != buffers.end() && !it->second.first.expired()) return it->second.second;
        if (it != buffers.end()) { // a new clip at a dead one's address
            alDeleteBuffers(1, &it->second.second);
            buffers.erase(it);
        }
        ALuint b = 0;
        alGenBuffers(1, &b);
        ToPcm16(clip->samples, pcm);
        alBufferData(b, AL_FORMAT_MONO16, pcm.data(), ALsizei(pcm.size() * sizeof(ALshort)),
                     clip->sampleRate);
        buffers[clip.get()] = {clip, b};
        return b;
    }

    // Order matters: a playing source won't let go of its buffer, and an attached buffer can't be
    // deleted. Only the voice's own stream buffers are deleted; a clip's buffer is shared and just
    // detached.
    void DropStream(Voice& v) {
        alSourceStop(v.source);
        alSourcei(v.source, AL_BUFFER, 0);
        if (!v.stream.empty()) alDeleteBuffers(ALsizei(v.stream.size()), v.stream.data());
        v.stream.clear();
    }

    void Release(Voice& v) {
        if (!v.source) return;
        DropStream(v);
        alDeleteSources(1, &v.source);
        v.source = 0;
    }

    void FillStreamBuffer(ALuint b, AudioGenerator& g) {
        // Cleared first, so a generator that writes nothing yields silence rather than the
        // previous contents.
        scratch.assign(kStreamFrames, 0.f);
        g.Generate(scratch.data(), kStreamFrames, kSampleRate);
        ToPcm16(scratch, pcm);
        alBufferData(b, AL_FORMAT_MONO16, pcm.data(), ALsizei(pcm.size() * sizeof(ALshort)),
                     kSampleRate);
    }

    // (Re)starts a voice on what its source plays now, from its play position.
    void Start(Voice& v, AudioSource& src) {
        // Detaches the old sound while the voice still holds its clip; only then are the new clip
        // and generator recorded.
        DropStream(v);
        v.clip = src.clip;
        v.generator = src.generator;
        v.playCount = src.playCount();
        // A generator wins over a clip. The whole queue is filled before playing, so the stream
        // starts with its full reserve.
        if (v.generator) {
            v.stream.resize(kStreamBuffers);
            alGenBuffers(kStreamBuffers, v.stream.data());
            for (ALuint b : v.stream) FillStreamBuffer(b, *v.generator);
            // A looping source never reports its queued buffers as processed, so Refill would get
            // none back.
            alSourcei(v.source, AL_LOOPING, AL_FALSE);
            alSourceQueueBuffers(v.source, kStreamBuffers, v.stream.data());
        } else {
            alSourcei(v.source, AL_BUFFER, ALint(Buffer(v.clip)));
            // A clip swapped in 0.5 s into play starts at 0.5 s, in step with the source's own
            // time.
            alSourcef(v.source, AL_SEC_OFFSET, src.time());
        }
        alSourcePlay(v.source);
    }

    // Takes back each played buffer, fills it with the next block and queues it at the end, so
    // blocks keep their order. The generator is thus pulled at the pace of playback, not of
    // frames.
    void Refill(Voice& v) {
        ALint processed = 0;
        alGetSourcei(v.source, AL_BUFFERS_PROCESSED, &processed);
        while (processed-- > 0) {
            ALuint b = 0;
            alSourceUnqueueBuffers(v.source, 1, &b);
            FillStreamBuffer(b, *v.generator);
            alSourceQueueBuffers(v.source, 1, &b);
        }
    }

    void Place(ALuint s, const AudioSource& src, Vector3 position, Vector3 velocity) {
        // The blend acts as a switch here: 0.49 is plain and 0.5 is fully positional.
        bool spatial = src.spatialBlend >= 0.5f;
        float p[3] = {0, 0, 0}, vel[3] = {0, 0, 0};
        if (spatial) {
            ToAl(position, p);
            ToAl(velocity * std::max(src.dopplerLevel, 0.f), vel);
        }
        // A plain source sits at zero relative to the listener with no rolloff, so neither the
        // listener's movement nor distance changes its level.
        alSourcei(s, AL_SOURCE_RELATIVE, spatial ? AL_FALSE : AL_TRUE);
        alSourcefv(s, AL_POSITION, p);
        alSourcefv(s, AL_VELOCITY, vel);
        alSourcef(s, AL_ROLLOFF_FACTOR, spatial ? 1.f : 0.f);
        alSourcef(s, AL_REFERENCE_DISTANCE, std::max(src.minDistance, 0.01f));
        // Keeps the far limit from falling below the near one when the two are set the wrong way
        // round.
        alSourcef(s, AL_MAX_DISTANCE, std::max(src.maxDistance, src.minDistance));
    }

    void PlaceListener(float dt) {
        // The ears: the listener, else the main camera (a view without a
        // listener of its own), else the world's origin.
        const Transform* ears = nullptr;
        if (AudioListener* l = AudioListener::Current())
            ears = &l->transform();
        else if (Ref<Camera> cam = Camera::main())
            ears = &cam->transform();
        Vector3 pos(0), fwd(0, 0, 1), up(0, 1, 0);
        if (ears) {
            pos = ears->position();
            fwd = ears->forward();
            up = ears->up();
        }
        Vector3 vel = VelocityOf(pos, listenerLast, listenerHas, dt);
        listenerLast = pos;
        // Cleared when there are no ears, so the next listener's first frame isn't measured as
        // motion from the origin.
        listenerHas = ears != nullptr;
        float p[3], v[3], o[6];
        ToAl(pos, p);
        ToAl(vel, v);
        ToAl(fwd, o);
        // OpenAL takes the orientation as six floats, forward first and then up.
        ToAl(up, o + 3);
        alListenerfv(AL_POSITION, p);
        alListenerfv(AL_VELOCITY, v);
        alListenerfv(AL_ORIENTATION, o);
        alListenerf(AL_GAIN, std::clamp(AudioListener::volume, 0.f, 1.f));
    }

    // Brings one voice in line with its source, then starts the source's new one-shots. Position
    // and velocity are worked out even for a silent source, so its motion is already known when it
    // begins to sound.
    void UpdateVoice(AudioSource& src, Voice& v, float dt) {
        if (!v.source) alGenSources(1, &v.source);
        Vector3 pos = src.transform().position();
        Vector3 vel = VelocityOf(pos, v.lastPosition, v.hasLast, dt);
        v.lastPosition = pos;
        v.hasLast = true;
        bool live = src.isActiveAndEnabled() && !src.mute && (src.clip || src.generator);
        // A paused source still counts as sounding, so its voice is held in place rather than
        // stopped.
        bool sounding = live && (src.isPlaying() || src.isPaused());
        ALint state = 0;
        alGetSourcei(v.source, AL_SOURCE_STATE, &state);
        if (!sounding) {
            if (state == AL_PLAYING || state == AL_PAUSED) alSourceStop(v.source);
        } else {
            // The play count catches a Play() on the same clip, which the other two comparisons
            // would miss.
            if (v.playCount != src.playCount() || v.clip != src.clip ||
                v.generator != src.generator) {
                Start(v, src);
                // Read again because Start has just set the voice playing; a source played and
                // paused before this update must be paused below.
                alGetSourcei(v.source, AL_SOURCE_STATE, &state);
            }
            alSourcef(v.source, AL_GAIN, std::max(src.volume, 0.f));
            // OpenAL accepts only a pitch above zero, hence the small floor.
            alSourcef(v.source, AL_PITCH, std::clamp(src.pitch, 0.01f, 4.f));
            if (!v.generator) alSourcei(v.source, AL_LOOPING, src.loop ? AL_TRUE : AL_FALSE);
            Place(v.source, src, pos, vel);
            // Comes before the restart check, so a stream that ran dry restarts on new blocks
            // instead of repeating old ones.
            if (v.generator) Refill(v);
            if (src.isPaused() && state == AL_PLAYING) alSourcePause(v.source);
            // A stream that ran dry after a long frame starts again.
            if (!src.isPaused() && (state == AL_PAUSED || (v.generator && state == AL_STOPPED)))
                alSourcePlay(v.source);
        }
        if (!src.isActiveAndEnabled() || src.mute || src.isPaused()) return;
        for (AudioSource::OneShot& shot : src.oneShots()) {
            if (shot.sounding) continue;
            // The entry stays in the source's list until Advance retires it; without this mark it
            // would start again every frame.
            shot.sounding = true;
            ALuint s = 0;
            if (!idle.empty()) {
                s = idle.back();
                idle.pop_back();
            } else {
                alGenSources(1, &s);
            }
            alSourcei(s, AL_BUFFER, ALint(Buffer(shot.clip)));
            alSourcei(s, AL_LOOPING, AL_FALSE);
            alSourcef(s, AL_GAIN, std::max(src.volume * shot.volume, 0.f));
            alSourcef(s, AL_PITCH, std::clamp(src.pitch, 0.01f, 4.f));
            // Placed once: a one-shot keeps the position, velocity, gain and pitch it started
            // with.
            Place(s, src, pos, vel);
            alSourcePlay(s);
            shots.push_back({s, shot.clip});
        }
    }

    // Detaches finished one-shots before pooling their sources. Erasing them also drops their clip
    // references, so the loop below can free a buffer in the same pass if nothing else uses its
    // clip.
    void ReapShots() {
        std::erase_if(shots, [this](const Shot& s) {
            ALint state = 0;
            alGetSourcei(s.source, AL_SOURCE_STATE, &state);
            if (state == AL_PLAYING || state == AL_PAUSED) return false;
            alSourcei(s.source, AL_BUFFER, 0);
            idle.push_back(s.source);
            return true;
        });
        for (auto it = buffers.begin(); it != buffers.end();) {
            if (!it->second.first.expired()) {
                ++it;
                continue;
            }
            alDeleteBuffers(1, &it->second.second);
            it = buffers.erase(it);
        }
    }

    // The listener's pause holds every voice where it is, and lets it go on after.
    void HoldForPause(bool paused) {
        // Acts only on a change, since a second hold would find nothing new playing.
        if (paused == listenerPaused) return;
        listenerPaused = paused;
        if (paused) {
            auto hold = [this](ALuint s) {
                ALint state = 0;
                alGetSourcei(s, AL_SOURCE_STATE, &state);
                // Voices the game had already paused aren't recorded, so the release doesn't start
                // them.
                if (state != AL_PLAYING) return;
                alSourcePause(s);
                heldByPause.push_back(s);
            };
            for (auto& [src, v] : voices)
                if (v.source) hold(v.source);
            for (Shot& s : shots) hold(s.source);
        } else {
            // A source the game stopped or paused meanwhile is corrected by UpdateVoice later in
            // the same Update.
            for (ALuint s : heldByPause)
                if (alIsSource(s)) alSourcePlay(s);
            heldByPause.clear();
        }
    }

    void Render(float dt) {
        rendered.clear();
        if (!loopback) return;
        // Carries fractions so the total keeps pace with time: at 144 frames a second each is
        // worth 306.25, so about every fourth renders 307 instead of 306.
        renderCarry += double(dt) * kSampleRate;
        int frames = std::clamp(int(renderCarry), 0, kSampleRate / 4);
        // Time beyond the quarter-second limit is dropped, not made up later: a 1 s frame renders
        // 11025 frames and carries at most one.
        renderCarry = std::min(renderCarry - frames, 1.0);
        rendered.resize(size_t(frames) * 2);
        if (frames > 0) render(device, rendered.data(), frames);
    }
};

OpenAlMixer::OpenAlMixer() : impl_(std::make_unique<Impl>()) {}
OpenAlMixer::~OpenAlMixer() = default;

std::unique_ptr<OpenAlMixer> OpenAlMixer::Create(Output output) {
    std::unique_ptr<OpenAlMixer> m(new OpenAlMixer());
    Impl& i = *m->impl_;
    if (output == Output::System && !i.OpenSystem()) {
        Log::Warning("audio: no sound device; playing into the null device");
        // Cleans up a half-opened device and clears both handles; the null context is what sends
        // control to the loopback attempt below.
        if (i.context) alcDestroyContext(i.context);
        if (i.device) alcCloseDevice(i.device);
        i.context = nullptr;
        i.device = nullptr;
    }
    if (!i.context && !i.OpenLoopback()) {
        Log::Warning("audio: OpenAL has no loopback device; running silent");
        return nullptr;
    }
    i.Configure();
    Log::Info(std::string("audio: OpenAL on ") +
              (i.loopback ? "the null device" : alcGetString(i.device, ALC_DEVICE_SPECIFIER)));
    return m;
}

const char* OpenAlMixer::Name() const {
    return impl_->loopback ? "openal-null" : "openal";
}

const std::vector<float>& OpenAlMixer::rendered() const {
    return impl_->rendered;
}

void OpenAlMixer::Update(float dt) {
    Impl& i = *impl_;
    alcMakeContextCurrent(i.context);
    i.HoldForPause(AudioListener::pause);
    if (AudioListener::pause) {
        // Still renders, so `rendered` covers this frame's span as well.
        i.Render(dt); // silence: positions hold
        return;
    }
    i.PlaceListener(dt);
    // Marks and sweeps: a voice still unmarked after the loop has lost its source, which is found
    // without touching the dead pointer.
    for (auto& [src, v] : i.voices) v.seen = false;
    std::vector<AudioSource*>& sources = i.sources;
    // A copy, so changes to the registry can't upset the loops. The pointers are used again by
    // Advance at the end, so no source may be destroyed during this call.
    sources.assign(AudioSource::All().begin(), AudioSource::All().end());
    for (AudioSource* src : sources) {
        Voice& v = i.voices[src];
        v.seen = true;
        i.UpdateVoice(*src, v, dt);
    }
    for (auto it = i.voices.begin(); it != i.voices.end();) {
        if (it->second.seen) {
            ++it;
            continue;
        }
        i.Release(it->second);
        it = i.voices.erase(it);
    }
    // Follows the sweep because erased voices give up their clips, which may leave buffers to
    // free.
    i.ReapShots();
    i.Render(dt);
    // The game's own play positions (isPlaying, time) move as with no device.
    for (AudioSource* src : sources) src->Advance(dt);
}

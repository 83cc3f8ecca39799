#pragma once
#include "platform/audio/AudioSource.h"
#include "platform/core/Component.h"

// The scene's menu music and click sounds, and the two saved volumes.
class SoundManager : public Behaviour {
    COMPONENT(SoundManager)
public:
    static inline Ref<SoundManager> instance;

    Ref<AudioSource> MusicSound, ButtonsSound, ButtonsSound1, BuyVehicle, RewardSuccess;

    void ButtonClick();
    void ButtonClick1();
    void ButtonClickOn();
    void ButtonClickOff();
    void MusicOn();
    void MusicOff();
    void SoundSettingSave();
    void RestoreDefaultSounds();

    // The click every button handler plays first; safe when the scene has no
    // sound manager.
    static void Click();

protected:
    void Awake() override { instance = self<SoundManager>(); }
    void OnEnable() override;
};

// The sound set of the gameplay scenes.
class GpSoundManager : public Behaviour {
    COMPONENT(GpSoundManager)
public:
    static inline Ref<GpSoundManager> instance;

    AudioClipPtr YouWin, YouLose, ClickBtn, GearShift;
    Ref<AudioSource> MusicSound, ButtonsSound, BusHorn, EngineSound, EngineSound2, SeatBeltSound,
        ConversationSound, DoorOpenSound, Checkpoint, CarIndicator, FuelAlarm, ScreamSound,
        WeatherMusicSound, Fastenseatbelt, PlayerCollideSound, TrafficHorn, Beep;

protected:
    void Awake() override { instance = self<GpSoundManager>(); }
};

// Sounds of level props.
class Sounds : public Behaviour {
    COMPONENT(Sounds)
public:
    static inline Ref<Sounds> instance;

    Ref<AudioSource> StreetlightSound, TreeFalingSound, FireHydrantSound, FireHydrantLaunchSound;

protected:
    void Awake() override { instance = self<Sounds>(); }
};

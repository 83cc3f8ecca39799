/*
 * Plays the menu's clicks and music and sets the volume of their audio sources. The on and off
 * methods change only the live source; the preferences are written by SoundSettingSave and
 * RestoreDefaultSounds. Sources left unset are skipped.
 */
#include "app/SoundManager.h"
#include "app/SavedState.h"
#include "app/SceneCatalogue.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneManager.h"

namespace {
void PlaySource(const Ref<AudioSource>& s) {
    if (s) s->Play();
}
void SetVolume(const Ref<AudioSource>& s, float v) {
    if (s) s->volume = v;
}
} // namespace

void SoundManager::OnEnable() {
    if (!MusicSound) return;
    if (SceneManager::GetActiveScene().name() == SceneCatalogue::GamePlayCity)
        MusicSound->Stop();
    else
        MusicSound->Play();
}

void SoundManager::ButtonClick() {
    PlaySource(ButtonsSound);
}
void SoundManager::ButtonClick1() {
    PlaySource(ButtonsSound1);
}

void SoundManager::ButtonClickOn() {
    PlaySource(ButtonsSound);
    SetVolume(ButtonsSound, 1.f);
}

void SoundManager::ButtonClickOff() {
    PlaySource(ButtonsSound);
    SetVolume(ButtonsSound, 0.f);
}

void SoundManager::MusicOn() {
    PlaySource(ButtonsSound);
    SetVolume(MusicSound, 1.f);
}

void SoundManager::MusicOff() {
    PlaySource(ButtonsSound);
    // Muting leaves the music source running at volume 0, which is why MusicOn only raises the
    // volume.
    SetVolume(MusicSound, 0.f);
}

void SoundManager::SoundSettingSave() {
    // The live volumes are what gets saved, so music switched off is stored as 0.
    if (ButtonsSound) SavedState::SoundVolume.Set(ButtonsSound->volume);
    if (MusicSound) SavedState::MusicVolume.Set(MusicSound->volume);
}

void SoundManager::RestoreDefaultSounds() {
    SetVolume(ButtonsSound, 1.f);
    SetVolume(MusicSound, 1.f);
    // Saved even when a source is missing, unlike in SoundSettingSave.
    SavedState::SoundVolume.Set(1.0f);
    SavedState::MusicVolume.Set(1.0f);
}

void SoundManager::Click() {
    if (instance) instance->ButtonClick();
}

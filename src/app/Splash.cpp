/*
 * Resets a handful of settings, then runs the loading bar and the timed menu load side by side.
 */
#include "app/Splash.h"
#include "app/SavedState.h"
#include "app/SceneCatalogue.h"
#include "app/TimedSceneLoad.h"
#include "platform/services/Application.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Selectable.h"

void WriteLaunchValues() {
    using namespace SavedState;
    SetProfile.Set(0);
    SoundVolume.Set(1.0f);
    MusicVolume.Set(1.0f);
    QualityIndex.Set(1);
    ControlIndex.Set(0);
    Vehicle.Set(0);
}

void Splash::Start() {
    Screen::sleepTimeout = NeverSleep;
    // Done before the load starts, so the menu finds these values.
    WriteLaunchValues();
    // Both routines get the same duration to keep the bar in step with the load.
    StartCoroutine(LoadingBarRoutine(slider, LoadingText, kTimedLoadSeconds));
    StartCoroutine(SceneLoaderRoutine(SceneCatalogue::MainMenu, kTimedLoadSeconds, &async));
}

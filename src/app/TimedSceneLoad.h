#pragma once
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"
#include "platform/core/SceneManager.h"
#include <string>

class Slider;
class Text;

// The loading bar: a timer over `duration` seconds of scaled time, not a
// measure of the load. Each frame it adds the scaled delta, sets the bar to
// elapsed / duration and the label to the bar's percentage ("42%"), then waits
// for the end of the frame. It leaves bar and label as they are when it ends.
Routine LoadingBarRoutine(Ref<Slider> bar, Ref<Text> label, float duration);

// The loader: waits `duration` seconds of scaled time, starts an asynchronous
// load of the scene (stored in *async) and polls it each frame until done.
// `async` points at a field of the component running the routine.
Routine SceneLoaderRoutine(std::string sceneName, float duration, AsyncOperation* async);

// Every timed scene load in the game fills its bar over this long.
inline constexpr float kTimedLoadSeconds = 3.f;

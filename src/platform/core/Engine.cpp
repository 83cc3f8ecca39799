#include "platform/core/Engine.h"
#include "platform/core/FrontEnd.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/core/StartupTrace.h"
#include "platform/core/Time.h"
#include "platform/input/Input.h"
#include "platform/services/Application.h"

namespace {
Engine* current = nullptr;
} // namespace

Engine::Engine() {
    if (current) Log::Error("a second Engine was created; the newest one is used");
    current = this;
    Time::Reset();
}

Engine::~Engine() {
    active_.reset();
    routines_.StopAll();
    if (current == this) current = nullptr;
}

Engine& Engine::Get() {
    return *current;
}
bool Engine::Exists() {
    return current != nullptr;
}

void Engine::Boot(const std::string& firstScene) {
    int index = 0;
    if (!firstScene.empty()) {
        index = SceneManager::BuildIndexOf(firstScene);
        if (index < 0) {
            Log::Error("Unknown scene '" + firstScene + "'; starting at build index 0");
            index = 0;
        }
    }
    if (buildList.empty()) {
        Log::Error("The build list is empty");
        return;
    }
    SwitchTo(index, nullptr);
}

// The whole frame, in order. Everything the game does happens inside one of
// these steps, on this thread.
void Engine::Frame(float realDelta) {
    // 1. Poll input (touches, mouse, keys, wheel, window events); the scene's
    //    systems turn it into their events (the interface's among them), the
    //    front end's touches and a tester's alike.
    Time::Advance(realDelta);
    Input::BeginFrame();
    if (frontEnd_ && !frontEnd_->PollEvents()) quit_ = true;
    for (auto& fn : onPollInput) fn();
    if (Scene* s = active_.get())
        s->InputSystems(Vector2(float(Screen::width), float(Screen::height)));

    // 2. Switch scene if an asynchronous load finished.
    SwitchIfReady();
    Scene* scene = active_.get();
    if (!scene) return;

    // 3. Start steps of components that have not started (set-up and enable
    //    steps already ran when they became active).
    scene->StartPending();

    // 4. Fixed steps while the accumulator holds a fixed delta of scaled time:
    //    fixed tick, physics step and its events (dispatched by the systems).
    fixedAccumulator_ += Time::deltaTime;
    if (Time::timeScale > 0.f) {
        float savedDelta = Time::deltaTime;
        while (fixedAccumulator_ >= Time::fixedDeltaTime) {
            fixedAccumulator_ -= Time::fixedDeltaTime;
            Time::inFixedTimeStep = true;
            Time::deltaTime = Time::fixedDeltaTime;
            scene->FixedTick();
            scene->StepSystems(Time::fixedDeltaTime);
            Time::inFixedTimeStep = false;
        }
        Time::deltaTime = savedDelta;
    }
    //    Then the systems learn how far time ran past the last fixed step.
    scene->AfterFixedSteps(float(fixedAccumulator_ / Time::fixedDeltaTime));

    // 5. Frame tick of every active, enabled component.
    scene->Tick();

    // 6. Resume routines whose wait is over (scaled, real, next frame, condition).
    routines_.ResumeFrame();

    // 7. Late tick.
    scene->LateTick();

    // 8. Animators, tweens, UI layout.
    scene->AnimateSystems(Time::deltaTime);
    for (auto& fn : onAnimate) fn();

    // 9. Render (no front end when headless, nor while drawing is off). A
    //    scene that asked to be replaced at this frame's end is not drawn: the
    //    next scene's first frame comes straight after.
    if (frontEnd_ && drawFrames && pendingSync_ < 0) {
        frontEnd_->Render(*scene);
        if (!firstFrameShown_) {
            firstFrameShown_ = true;
            Log::Info("First frame shown after " +
                      std::to_string((long long)StartupTrace::MsSinceStart()) +
                      " ms: " + scene->name());
        }
    }

    // 10. Resume end-of-frame routines.
    routines_.ResumeEndOfFrame();

    // 11. Flush destroys; commit the frame's preference writes; a synchronous
    //     load switches here.
    scene->FlushDestroys();
    for (auto& fn : onFrameEnd) fn();
    if (pendingSync_ >= 0) {
        int index = pendingSync_;
        pendingSync_ = -1;
        SwitchTo(index, nullptr);
    }
}

#pragma once
#include "platform/core/RoutineScheduler.h"
#include "platform/core/SceneManager.h"
#include <functional>
#include <memory>
#include <string>
#include <vector>

class Scene;
class FrontEnd;

// The frame loop and what lives for the whole process: the build list, the
// active scene, the routine scheduler. One instance at a time; tests create
// their own.
class Engine {
public:
    Engine();
    ~Engine();
    Engine(const Engine&) = delete;
    static Engine& Get();
    static bool Exists();

    // Runs one frame of `realDelta` seconds (see Frame() in Engine.cpp).
    void Frame(float realDelta);
    // Loads the build list's first scene (or the named one) synchronously.
    void Boot(const std::string& firstScene = "");

    RoutineScheduler& routines() { return routines_; }
    Scene* activeScene() const { return active_.get(); }
    // The scene new objects go into: the one being built, else the active one.
    Scene* targetScene() const { return building_ ? building_ : active_.get(); }

    void SetFrontEnd(FrontEnd* f) { frontEnd_ = f; }
    FrontEnd* frontEnd() const { return frontEnd_; }
    // Hooks other engine services add to fixed frame steps.
    std::vector<std::function<void()>> onPollInput; // step 1
    std::vector<std::function<void()>> onAnimate;   // step 8
    std::vector<std::function<void()>> onFrameEnd;  // step 11 (preferences commit)
    std::vector<std::function<void(Scene&)>> onSceneLoaded;

    bool quitRequested() const { return quit_; }
    void RequestQuit() { quit_ = true; }

    // Scene loading (SceneManager forwards here).
    void RequestLoad(int buildIndex);
    AsyncOperation RequestLoadAsync(int buildIndex);
    void RequestPrepare(int buildIndex);
    std::vector<SceneEntry> buildList;
    // An asynchronous load switches in the frame after the request, waiting for
    // its worker if needed. The window build may turn this off to never stall.
    bool deterministicLoads = true;
    // False: frames run without being drawn (step 9 is skipped), so a tester
    // can run the game ahead at the simulation's own speed.
    bool drawFrames = true;

private:
    void SwitchIfReady();
    void SwitchTo(int buildIndex, std::shared_ptr<void> prepared);
    bool ValidBuildIndex(int buildIndex) const; // logs when not
    // Starts an entry's `prepare` on a worker.
    static std::shared_ptr<AsyncOperation::State> StartPrepare(const SceneEntry& entry,
                                                               int buildIndex);
    double fixedAccumulator_ = 0;
    RoutineScheduler routines_;
    std::unique_ptr<Scene> active_;
    Scene* building_ = nullptr;
    FrontEnd* frontEnd_ = nullptr;
    bool quit_ = false;
    bool firstFrameShown_ = false;
    int pendingSync_ = -1;
    std::vector<std::shared_ptr<AsyncOperation::State>> pendingAsync_;
    std::shared_ptr<AsyncOperation::State> preparing_; // ahead of a synchronous load
};

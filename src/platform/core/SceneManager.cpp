/*
 * Turns scene load requests into scene switches. Named requests are resolved to a build index and
 * handed to the Engine, which keeps one slot for a synchronous load, a queue of asynchronous loads
 * and at most one preparation started ahead of its load. SwitchIfReady takes the front of the
 * queue once its worker has finished, and SwitchTo drops the old scene before it builds the new
 * one. The caller's handle shares its State with the queue, which is how it learns that the switch
 * is over.
 */
#include "platform/core/SceneManager.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/core/Time.h"
#include <future>
#include <utility>

// Shared by the caller's handles and the engine, so either side may let go first. `prepared` holds
// a future only when hasPrepare is true.
struct AsyncOperation::State {
    int buildIndex = -1;
    bool done = false;
    std::future<std::shared_ptr<void>> prepared;
    bool hasPrepare = false;
};

bool AsyncOperation::isDone() const {
    return s_ && s_->done;
}
// There are no steps in between: 0 until the switch has finished, then 1. An empty handle stays at
// 0.
float AsyncOperation::progress() const {
    return s_ && s_->done ? 1.f : 0.f;
}

void SceneManager::SetBuildList(std::vector<SceneEntry> entries) {
    Engine::Get().buildList = std::move(entries);
}

const std::vector<SceneEntry>& SceneManager::BuildList() {
    return Engine::Get().buildList;
}

// Names must match exactly and the first match wins, so a later entry with the same name can be
// reached only by index.
int SceneManager::BuildIndexOf(std::string_view name) {
    const auto& list = BuildList();
    for (size_t i = 0; i < list.size(); ++i)
        if (list[i].name == name) return int(i);
    return -1;
}

void SceneManager::LoadScene(int buildIndex) {
    Engine::Get().RequestLoad(buildIndex);
}

namespace {
// The build index of a named scene; -1, with a log line, when it is absent.
int IndexOrLog(std::string_view name) {
    int i = SceneManager::BuildIndexOf(name);
    if (i < 0) Log::Error("Scene '" + std::string(name) + "' is not in the build list");
    return i;
}
} // namespace

void SceneManager::LoadScene(std::string_view name) {
    if (int i = IndexOrLog(name); i >= 0) LoadScene(i);
}

AsyncOperation SceneManager::LoadSceneAsync(std::string_view name) {
    int i = IndexOrLog(name);
    return i < 0 ? AsyncOperation() : LoadSceneAsync(i);
}

AsyncOperation SceneManager::LoadSceneAsync(int buildIndex) {
    return Engine::Get().RequestLoadAsync(buildIndex);
}

// Dereferences the active scene, so one must exist; check HasActiveScene first where that is in
// doubt.
Scene& SceneManager::GetActiveScene() {
    return *Engine::Get().activeScene();
}
bool SceneManager::HasActiveScene() {
    return Engine::Exists() && Engine::Get().activeScene();
}

bool Engine::ValidBuildIndex(int buildIndex) const {
    if (buildIndex >= 0 && buildIndex < int(buildList.size())) return true;
    Log::Error("No scene at build index " + std::to_string(buildIndex));
    return false;
}

std::shared_ptr<AsyncOperation::State> Engine::StartPrepare(const SceneEntry& entry,
                                                            int buildIndex) {
    auto s = std::make_shared<AsyncOperation::State>();
    s->buildIndex = buildIndex;
    if (entry.prepare) {
        s->hasPrepare = true;
        s->prepared = std::async(std::launch::async, entry.prepare);
    }
    return s;
}

// A later valid request replaces one still waiting in the slot, while an invalid index leaves it
// untouched.
void Engine::RequestLoad(int buildIndex) {
    if (ValidBuildIndex(buildIndex)) pendingSync_ = buildIndex;
}

AsyncOperation Engine::RequestLoadAsync(int buildIndex) {
    if (!ValidBuildIndex(buildIndex)) return {};
    // A head start for this scene becomes the load's own preparation.
    auto s = preparing_ && preparing_->buildIndex == buildIndex
                 ? std::exchange(preparing_, nullptr)
                 : StartPrepare(buildList[size_t(buildIndex)], buildIndex);
    pendingAsync_.push_back(s);
    return AsyncOperation(s);
}

void SceneManager::PrepareScene(int buildIndex) {
    Engine::Get().RequestPrepare(buildIndex);
}

void SceneManager::PrepareScene(std::string_view name) {
    if (int i = IndexOrLog(name); i >= 0) PrepareScene(i);
}

void Engine::RequestPrepare(int buildIndex) {
    if (!ValidBuildIndex(buildIndex)) return;
    const SceneEntry& entry = buildList[size_t(buildIndex)];
    if (!entry.prepare || (preparing_ && preparing_->buildIndex == buildIndex)) return;
    // The new worker starts before the old state is let go. If that state held another scene's
    // preparation, its std::async future waits for the worker when destroyed, so this assignment
    // can block.
    preparing_ = StartPrepare(entry, buildIndex);
}

void Engine::SwitchIfReady() {
    if (pendingAsync_.empty()) return;
    auto s = pendingAsync_.front();
    std::shared_ptr<void> prepared;
    if (s->hasPrepare) {
        // Deterministic runs wait for the worker, so the switch frame never
        // depends on thread timing.
        if (!deterministicLoads &&
            s->prepared.wait_for(std::chrono::seconds(0)) != std::future_status::ready)
            return;
        prepared = s->prepared.get();
    }
    // Leaves the queue before the switch, so a load requested during the switch is simply
    // appended. `s` keeps the state alive, and done is set last: code run by the switch still sees
    // this load as unfinished.
    pendingAsync_.erase(pendingAsync_.begin());
    SwitchTo(s->buildIndex, prepared);
    s->done = true;
}

void Engine::SwitchTo(int buildIndex, std::shared_ptr<void> prepared) {
    const SceneEntry& entry = buildList[size_t(buildIndex)];
    if (preparing_) {
        // A result passed in takes precedence. Otherwise get() blocks here until the worker
        // started ahead of this load has finished.
        if (!prepared && preparing_->buildIndex == buildIndex)
            prepared = preparing_->prepared.get();
        preparing_.reset(); // another scene's: dropped once its worker is done
    }
    if (!prepared && entry.prepare && !building_) prepared = entry.prepare();
    // The old scene goes first: its disable and destroy steps, its routines.
    active_.reset();
    routines_.StopAll();
    auto scene = std::make_unique<Scene>(entry.name, buildIndex);
    Scene* raw = scene.get();
    building_ = raw;
    {
        Scene::DeferScope defer(*raw);
        if (entry.build) entry.build(*raw, prepared);
        building_ = nullptr;
        // Made active before the defer scope closes, so that set-up and enable steps already find
        // this scene as the active one, with its level time at zero.
        active_ = std::move(scene);
        Time::timeSinceLevelLoad = 0.0;
        Log::Info("Scene loaded: " + entry.name + " (build index " + std::to_string(buildIndex) +
                  ")");
    } // set-up and enable steps run here, in execution order
    for (auto& fn : onSceneLoaded) fn(*raw);
}

#pragma once
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

class Scene;

// One entry of the build list. `prepare` (optional) does heavy work that needs
// no scene objects and may run on a worker thread during an asynchronous load;
// `build` creates the objects on the main thread.
struct SceneEntry {
    std::string name;
    std::function<void(Scene&, std::shared_ptr<void> prepared)> build = nullptr;
    std::function<std::shared_ptr<void>()> prepare = nullptr;
};

// Handle of an asynchronous load; isDone turns true once the new scene is active.
class AsyncOperation {
public:
    struct State;
    AsyncOperation() = default;
    explicit AsyncOperation(std::shared_ptr<State> s) : s_(std::move(s)) {}
    bool isDone() const;
    float progress() const;
    bool valid() const { return bool(s_); }

private:
    std::shared_ptr<State> s_;
};

// Scene loading by build index or name. A synchronous load switches at the end
// of the frame; an asynchronous one switches at the start of a later frame.
namespace SceneManager {
void SetBuildList(std::vector<SceneEntry> entries);
const std::vector<SceneEntry>& BuildList();
int BuildIndexOf(std::string_view name); // -1 when absent

void LoadScene(int buildIndex);
void LoadScene(std::string_view name);
AsyncOperation LoadSceneAsync(std::string_view name);
AsyncOperation LoadSceneAsync(int buildIndex);
// Starts the scene's `prepare` on a worker ahead of a load of it (while a
// loading bar runs); that load, synchronous or not, then takes the result
// instead of preparing again. Loading another scene drops it.
void PrepareScene(int buildIndex);
void PrepareScene(std::string_view name);

Scene& GetActiveScene();
bool HasActiveScene();
} // namespace SceneManager

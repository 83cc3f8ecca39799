#include "platform/core/Engine.h"
#include "platform/core/Scene.h"
#include <atomic>
#include <gtest/gtest.h>
#include <thread>

namespace {
struct TwoScenes {
    Engine engine;
    TwoScenes() {
        for (const char* n : {"First", "Second"})
            engine.buildList.push_back({n, [n](Scene&, std::shared_ptr<void>) {
                                            GameObject::Create(std::string(n) + "Root");
                                        }});
        engine.Boot();
    }
};

class LoadsInTick : public Behaviour {
    COMPONENT(LoadsInTick)
public:
    bool seenAfterRequest = false;

protected:
    void Update() override {
        SceneManager::LoadScene("Second");
        seenAfterRequest = SceneManager::GetActiveScene().name() == "First";
    }
};
} // namespace

TEST(SceneLoad, SynchronousLoadSwitchesAtTheEndOfTheFrame) {
    TwoScenes s;
    auto* l = GameObject::Create("Loader")->AddComponent<LoadsInTick>();
    Ref<LoadsInTick> ref(l);
    s.engine.Frame(1 / 60.f);
    EXPECT_EQ(SceneManager::GetActiveScene().name(), "Second");
    EXPECT_FALSE(ref); // the old scene's objects are gone
    EXPECT_TRUE(GameObject::Find("SecondRoot"));
}

TEST(SceneLoad, AsynchronousLoadReportsDoneOnceTheSceneIsActive) {
    TwoScenes s;
    s.engine.buildList[1].prepare = [] { return std::make_shared<int>(42); };
    int seen = 0;
    s.engine.buildList[1].build = [&seen](Scene&, std::shared_ptr<void> p) {
        seen = *std::static_pointer_cast<int>(p);
    };
    AsyncOperation op = SceneManager::LoadSceneAsync("Second");
    EXPECT_FALSE(op.isDone());
    for (int i = 0; i < 200 && !op.isDone(); ++i) s.engine.Frame(1 / 60.f);
    EXPECT_TRUE(op.isDone());
    EXPECT_EQ(SceneManager::GetActiveScene().name(), "Second");
    EXPECT_EQ(seen, 42);
}

// A scene prepared ahead of its synchronous load is prepared once, on a
// worker, and its build takes that result; a load without the head start
// prepares on the main thread, and a head start for a scene that is not the
// one loaded next is dropped.
TEST(SceneLoad, APreparedSynchronousLoadTakesTheWorkersResult) {
    TwoScenes s;
    const std::thread::id mainThread = std::this_thread::get_id();
    std::atomic<int> runs{0};
    std::thread::id preparedOn;
    s.engine.buildList[1].prepare = [&] {
        preparedOn = std::this_thread::get_id();
        return std::make_shared<int>(++runs);
    };
    int seen = 0;
    s.engine.buildList[1].build = [&](Scene&, std::shared_ptr<void> p) {
        seen = *std::static_pointer_cast<int>(p);
    };
    auto load = [&](int index) {
        SceneManager::LoadScene(index);
        s.engine.Frame(1 / 60.f);
    };

    SceneManager::PrepareScene(1);
    SceneManager::PrepareScene(1); // already under way
    s.engine.Frame(1 / 60.f);
    EXPECT_EQ(SceneManager::GetActiveScene().name(), "First");
    load(1);
    EXPECT_EQ(SceneManager::GetActiveScene().name(), "Second");
    EXPECT_EQ(seen, 1);
    EXPECT_EQ(runs, 1);
    EXPECT_NE(preparedOn, mainThread);

    load(1);
    EXPECT_EQ(seen, 2);
    EXPECT_EQ(preparedOn, mainThread);

    SceneManager::PrepareScene(1);
    load(0);
    load(1);
    EXPECT_EQ(runs, 4);
    EXPECT_EQ(seen, 4) << "the dropped head start is not used";
    EXPECT_EQ(preparedOn, mainThread);

    // An asynchronous load takes the head start as its own preparation.
    load(0);
    SceneManager::PrepareScene("Second");
    AsyncOperation op = SceneManager::LoadSceneAsync("Second");
    for (int i = 0; i < 10 && !op.isDone(); ++i) s.engine.Frame(1 / 60.f);
    ASSERT_TRUE(op.isDone());
    EXPECT_EQ(runs, 5);
    EXPECT_EQ(seen, 5);
    EXPECT_NE(preparedOn, mainThread);
}

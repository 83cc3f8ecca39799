#include "platform/core/Engine.h"
#include "platform/core/Scene.h"
#include <gtest/gtest.h>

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

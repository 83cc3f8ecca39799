/*
 * Two coroutines, one moving a bar and one loading a scene, share no state and stay in step only
 * when given the same duration.
 */
#include "app/TimedSceneLoad.h"
#include "platform/core/Time.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Selectable.h"

Routine LoadingBarRoutine(Ref<Slider> bar, Ref<Text> label, float duration) {
    float elapsed = 0.f;
    while (elapsed < duration) {
        elapsed += Time::deltaTime;
        if (bar) {
            bar->SetValue(elapsed / duration);
            // The percentage comes from the bar's own value, and int() cuts off the fraction:
            // 0.429 reads 42%.
            if (label) label->text = std::to_string(int(bar->value() * 100.f)) + "%";
        }
        co_await WaitForEndOfFrame{};
    }
}

Routine SceneLoaderRoutine(std::string sceneName, float duration, AsyncOperation* async) {
    SceneManager::PrepareScene(sceneName); // the heavy part runs while the bar fills
    co_await WaitForSeconds{duration};
    *async = SceneManager::LoadSceneAsync(sceneName);
    while (async->valid() && !async->isDone()) co_await NextFrame{};
}

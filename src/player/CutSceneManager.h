#pragma once
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include <vector>

// A cut scene at the start of a level: while it runs the driving controls
// are blocked; after 10 s it switches from its first camera to its second,
// and it ends by itself after `length` seconds, or at once when the player
// skips it. Ending removes the whole cut-scene object.
class CutSceneManager : public Behaviour {
    COMPONENT(CutSceneManager)
public:
    // The running cut scene, null when none runs.
    static inline Ref<CutSceneManager> active;

    std::vector<Ref<GameObject>> Cameras;
    float length = 12.f; // seconds of its content
    // What the cut scene hides while it runs (the driving interface).
    std::vector<Ref<GameObject>> blockedWhileRunning;

    void DisableAllControls();
    void EnableAllControls();
    void SkipButtonClick();
    Routine Wait1();
    Routine Wait2();

protected:
    void Awake() override { active = self<CutSceneManager>(); }
    void OnEnable() override;
    void Start() override;
    void OnDisable() override;

private:
    Routine EndAfterContent();
    void End();
    std::vector<Ref<GameObject>> hidden_;
};

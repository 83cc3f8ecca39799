#include "player/CutSceneManager.h"
#include "app/SoundManager.h"
#include "platform/core/Log.h"
#include "player/Level1Cutscene.h"

void CutSceneManager::OnEnable() {
    DisableAllControls();
}

void CutSceneManager::Start() {
    // The level's own start has shown its interface by now: block it again.
    DisableAllControls();
    StartCoroutine(Wait1());
    StartCoroutine(EndAfterContent());
}

void CutSceneManager::OnDisable() {
    EnableAllControls();
}

void CutSceneManager::DisableAllControls() {
    Log::Info("Disable Controls Called");
    for (const Ref<GameObject>& g : blockedWhileRunning)
        if (g && g->activeSelf()) {
            g->SetActive(false);
            hidden_.push_back(g);
        }
}

// Gives back what the cut scene hid, as it was.
void CutSceneManager::EnableAllControls() {
    for (const Ref<GameObject>& g : hidden_)
        if (g) g->SetActive(true);
    hidden_.clear();
}

void CutSceneManager::SkipButtonClick() {
    if (auto s = SoundManager::instance) s->ButtonClick();
    End();
}

// Removes the whole cut scene, its cameras and its skip button with it.
void CutSceneManager::End() {
    if (auto intro = GetComponent<Level1Cutscene>()) intro->SetEnabled(false);
    SetEnabled(false);
    EnableAllControls();
    if (active.get() == this) active = nullptr;
    GameObject::Destroy(gameObject());
}

Routine CutSceneManager::Wait1() {
    co_await WaitForSeconds(10.f);
    if (Cameras.size() < 2) co_return;
    if (Cameras[0]) Cameras[0]->SetActive(false);
    if (Cameras[1]) Cameras[1]->SetActive(true);
}

Routine CutSceneManager::Wait2() {
    co_await WaitForSeconds(10.f);
}

Routine CutSceneManager::EndAfterContent() {
    co_await WaitForSeconds(length);
    End();
}

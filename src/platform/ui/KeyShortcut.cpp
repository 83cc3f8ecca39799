/*
 * Turns key presses into button presses in two passes over a list shared by all shortcuts. Update
 * releases a held key and queues new presses; LateUpdate then fires the queue once and empties it.
 */
#include "platform/ui/KeyShortcut.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/input/Input.h"
#include "platform/ui/Selectable.h"

namespace {
// This frame's presses: each key's last usable shortcut wins. The storage is
// kept from frame to frame.
struct Press {
    const std::string* key;
    Ref<KeyShortcut> shortcut;
};
std::vector<Press>& Presses() {
    static std::vector<Press> presses;
    return presses;
}
uint64_t& PressFrame() {
    static uint64_t frame = 0;
    return frame;
}
} // namespace

void KeyShortcut::Update() {
    // Runs before the usability check, so a button disabled while held still gets its pointer up.
    if (!held_.empty() && Input::GetKeyUp(held_)) Release();
    auto button = GetComponent<Button>();
    if (!button || !button->IsInteractable()) return;
    for (const std::string& key : keys) {
        if (!Input::GetKeyDown(key)) continue;
        // The frame stamp marks leftovers as stale, so LateUpdate ignores them until the next
        // press clears them.
        if (PressFrame() != Time::frameCount) {
            Presses().clear();
            PressFrame() = Time::frameCount;
        }
        Presses().push_back({&key, self<KeyShortcut>()});
    }
}

void KeyShortcut::LateUpdate() {
    if (PressFrame() != Time::frameCount || Presses().empty()) return;
    // The first shortcut to get here fires the frame's presses for all.
    std::vector<Press>& presses = Presses();
    // With Space queued by A then B, A is skipped and B fires.
    for (size_t i = 0; i < presses.size(); ++i) {
        bool later = false;
        for (size_t j = i + 1; j < presses.size(); ++j) later |= *presses[j].key == *presses[i].key;
        KeyShortcut* s = presses[i].shortcut.get();
        if (later || !s) continue;
        auto button = s->GetComponent<Button>();
        // Handlers run earlier in this loop may have made this button unusable.
        if (!button || !button->IsInteractable()) continue;
        s->held_ = *presses[i].key;
        button->onPointerDown.Invoke();
        button->Click();
    }
    presses.clear();
}

void KeyShortcut::OnDisable() {
    Release();
}

void KeyShortcut::Release() {
    if (held_.empty()) return;
    // Cleared first, so a handler that re-enters Release returns at once.
    held_.clear();
    if (auto button = GetComponent<Button>()) button->onPointerUp.Invoke();
}

#pragma once
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Graphic.h"
#include <vector>

// Shows the saved player name and the avatar the player chose wherever it
// is placed.
class DisplayName : public Behaviour {
    COMPONENT(DisplayName)
public:
    static inline Ref<DisplayName> instance;
    Ref<Text> PlayerName; // optional
    std::vector<Ref<GameObject>> ProfilePic;

protected:
    void Awake() override { instance = self<DisplayName>(); }
    void OnEnable() override { StartCoroutine(ShowAfterDelay()); }

private:
    Routine ShowAfterDelay();
};

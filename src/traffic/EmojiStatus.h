#pragma once
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"

// Holds a pedestrian's mood icon; an animation event hides it again.
class EmojiStatus : public Behaviour {
    COMPONENT(EmojiStatus)
public:
    Ref<GameObject> Emoji;
    void EmojiDeactive();
};

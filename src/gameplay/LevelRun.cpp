/*
 * Looks up the running level and its root object afresh on each call, giving null at the first
 * missing link.
 */
#include "gameplay/LevelRun.h"
#include "platform/core/GameObject.h"

const LevelDataScript* LevelRun::Level() const {
    if (!levels || levelIndex < 0 || levelIndex >= int(levels->size())) return nullptr;
    return &(*levels)[size_t(levelIndex)];
}

GameObject* LevelRun::LevelGroup() const {
    const LevelDataScript* level = Level();
    Transform* group = level && level->StartPoint ? level->StartPoint->parent() : nullptr;
    return group ? group->gameObject() : nullptr;
}

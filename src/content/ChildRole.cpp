/*
 * Checks a built child's sibling index against its expected role, logging a mismatch without
 * stopping the build or moving the child.
 */
#include "content/ChildRole.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"

GameObject* AtRole(GameObject* child, int role) {
    if (child->GetSiblingIndex() != role)
        Log::Error("'" + child->name + "' is child " + std::to_string(child->GetSiblingIndex()) +
                   ", its role is child " + std::to_string(role));
    return child;
}

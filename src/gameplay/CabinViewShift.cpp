/*
 * Remembers the widget's starting position and recomputes the current one from it each frame, so
 * the offset does not add up over repeated view changes.
 */
#include "gameplay/CabinViewShift.h"
#include "gameplay/GameplayScript.h"
#include "gameplay/LevelOptions.h"
#include "platform/core/GameObject.h"
#include "platform/ui/RectTransform.h"

void CabinViewShift::Start() {
    if (auto rt = GetComponent<RectTransform>()) base_ = rt->anchoredPosition;
}

void CabinViewShift::Update() {
    auto rt = GetComponent<RectTransform>();
    if (!rt) return;
    const bool cabin =
        GameplayScript::instance && GameplayScript::instance->Options().InteriorCamera;
    rt->anchoredPosition = base_ + (cabin ? offset : Vector2(0, 0));
}

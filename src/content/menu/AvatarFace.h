#pragma once
#include "platform/core/Component.h"
#include "platform/ui/UiDrawList.h"

// The driver's face over an avatar picture: on an Image whose sprite is
// "avatarN" it draws face N (of six: hair, glasses, beard, cap...) over the
// picture's coloured disc, readable from icon size up. Other sprites draw
// nothing.
class AvatarFace : public Component, public UiSelfDrawing {
    COMPONENT(AvatarFace)
public:
    static constexpr int kFaces = 6;
    bool Ticks() const override { return false; }
    void DrawUi(UiDrawList& out, const UiNode& node) const override;
};

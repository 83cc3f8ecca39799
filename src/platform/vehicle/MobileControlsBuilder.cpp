/*
 * Assembles the on-screen driving controls as a tree of objects under one canvas and returns its
 * root. Build adds the MobileControls component first, then stores each group and button on it as
 * they are made, and links the drag area to both the camera and the controls. The groups stretch
 * over the root, so the corner anchors of the widgets inside them refer to the corners of the
 * whole canvas.
 */
#include "platform/vehicle/MobileControlsBuilder.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Selectable.h"
#include "platform/vehicle/CameraDragArea.h"
#include "platform/vehicle/MobileControls.h"

namespace {
// Both anchors sit on one point, so sizeDelta is the widget's real size and not a margin against
// its parent, and pos is an offset from that point.
GameObject* Widget(const char* name, GameObject* parent, Vector2 anchor, Vector2 pos,
                   Vector2 size) {
    GameObject* g = GameObject::Create(name, parent);
    auto* rt = g->AddComponent<RectTransform>();
    rt->anchorMin = rt->anchorMax = anchor;
    rt->anchoredPosition = pos;
    rt->sizeDelta = size;
    return g;
}
GameObject* Group(const char* name, GameObject* parent) {
    GameObject* g = GameObject::Create(name, parent);
    g->AddComponent<RectTransform>()->Stretch();
    return g;
}
Ref<Button> Pad(const char* name, GameObject* parent, Vector2 anchor, Vector2 pos, Vector2 size,
                ImageShape shape, Color color) {
    GameObject* g = Widget(name, parent, anchor, pos, size);
    auto* img = g->AddComponent<Image>();
    img->shape = shape;
    img->color = color;
    return Ref<Button>(g->AddComponent<Button>());
}
} // namespace

GameObject* MobileControlsBuilder::Build(Ref<VehicleCamera> camera, GameObject* parent) {
    // Set-up steps wait until every widget exists, so the controls can wire them.
    Scene::DeferScope defer(*Engine::Get().targetScene());
    GameObject* root = GameObject::Create("MobileControls", parent);
    root->AddComponent<RectTransform>()->Stretch();
    root->AddComponent<Canvas>()->sortingOrder = 10;
    auto* mc = root->AddComponent<MobileControls>();

    // First child, so every control draws over it and takes its touches first.
    GameObject* drag = Group("DragArea", root);
    auto* dragImage = drag->AddComponent<Image>();
    // Fully transparent: the area covers the whole screen and must not tint the view behind the
    // controls.
    dragImage->color = Color::Clear();
    drag->AddComponent<EventTrigger>();
    auto* area = drag->AddComponent<CameraDragArea>();
    area->vehicleCamera = camera;
    area->controls = Ref<MobileControls>(mc);
    mc->dragArea = Ref<GameObject>(drag);

    Color key(1, 1, 1, 0.55f);
    const Vector2 bottomLeft{0, 0}, bottomRight{1, 0};
    GameObject* buttons = Group("TouchButtons", root);
    mc->touchButtons = Ref<GameObject>(buttons);
    // The two buttons are 260 apart and 220 wide, which leaves a gap of 40 reference pixels
    // between them.
    mc->steerLeftButton =
        Pad("SteerLeft", buttons, bottomLeft, {170, 170}, {220, 220}, ImageShape::Triangle, key);
    // Both buttons use the same triangle; opposite quarter turns make them point in opposite
    // directions.
    mc->steerLeftButton->transform().SetLocalRotation(Quat::Euler(0, 0, -90));
    mc->steerRightButton =
        Pad("SteerRight", buttons, bottomLeft, {430, 170}, {220, 220}, ImageShape::Triangle, key);
    mc->steerRightButton->transform().SetLocalRotation(Quat::Euler(0, 0, 90));

    // Shares the bottom left corner with the steer buttons, so the two groups overlap if they are
    // ever shown together.
    GameObject* wheel = Widget("SteeringWheel", root, bottomLeft, {300, 300}, {440, 440});
    auto* wheelImage = wheel->AddComponent<Image>();
    wheelImage->shape = ImageShape::Ring;
    wheelImage->color = key;
    mc->wheelTrigger = Ref<EventTrigger>(wheel->AddComponent<EventTrigger>());
    mc->steeringWheel = Ref<GameObject>(wheel);

    GameObject* pedals = Group("Pedals", root);
    mc->pedals = Ref<GameObject>(pedals);
    // Bottom right, in a block 420 x 420 reference pixels wide and tall.
    mc->gasButton = Pad("Gas", pedals, bottomRight, {-130, 215}, {160, 300}, ImageShape::Rounded,
                        Color(0.35f, 0.9f, 0.4f, 0.6f));
    // Brake and handbrake share the x offset -330 and form one column beside the gas pedal. Moving
    // one means checking the other: centres 185 apart less half of each height (105 and 65) leave
    // a gap of 15.
    mc->brakeButton = Pad("Brake", pedals, bottomRight, {-330, 165}, {180, 210},
                          ImageShape::Rounded, Color(0.95f, 0.35f, 0.3f, 0.6f));
    mc->handbrakeButton = Pad("Handbrake", pedals, bottomRight, {-330, 350}, {130, 130},
                              ImageShape::Circle, Color(1.f, 0.8f, 0.25f, 0.6f));
    // The defer scope ends with this return, so every reference on mc has to be filled in before
    // it.
    return root;
}

/*
 * Builds small interface pieces for the gameplay screens: shape icons, round buttons that carry
 * one, and two messages that start hidden. A round button is an unlabelled ordinary button with an
 * icon placed on top, both scaled from a single size. The caller gets each hidden message back and
 * has to activate it when it is needed.
 */
#include "content/gameplay/GameplayUi.h"
#include "content/hud/HudIcon.h"

namespace GameplayUi {
using namespace Ui;

GameObject* ShapeIcon(GameObject* parent, const std::string& name, const std::string& icon,
                      Vector2 anchor, Vector2 offset, float size, Color color, Color cutout) {
    GameObject* g = GameObject::Create(name, parent);
    Place(g, anchor, offset, {size, size});
    auto* i = g->AddComponent<HudIcon>();
    i->icon = icon;
    i->color = color;
    i->cutout = cutout;
    return g;
}

Button* IconButton(GameObject* parent, const std::string& name, const std::string& icon,
                   Vector2 anchor, Vector2 offset, float size, std::function<void()> onClick,
                   Color color) {
    Button* b =
        MakeButton(parent, name, "", anchor, offset, {size, size}, std::move(onClick), color);
    b->gameObject()->GetComponent<Image>()->shape = ImageShape::Circle;
    // The button's own colour is passed as the cutout colour so that the two match. A 100 pixel
    // button gets a 56 pixel icon.
    ShapeIcon(b->gameObject(), "Icon", icon, {0.5f, 0.5f}, {0, 0}, size * 0.56f, Palette::Text,
              color);
    return b;
}

GameObject* Notice(GameObject* canvas, const std::string& name, const std::string& message,
                   std::function<void()> onClose) {
    GameObject* n = FramedBox(canvas, name, {0.5f, 0.5f}, {0, 0}, {900, 300});
    Label(n, "Message", message, 46, {0.5f, 0.6f}, {0, 0}, {840, 140});
    MakeButton(n, "Close", "OK", {0.5f, 0.2f}, {0, 0}, {220, 80}, std::move(onClose));
    // Pressing the button only runs onClose as far as this code goes, so hiding the notice again
    // is left to that callback.
    n->SetActive(false);
    return n;
}

GameObject* WaitingPanel(GameObject* canvas, const std::string& name) {
    GameObject* p = Panel(canvas, name, Palette::Dim);
    Label(p, "Message", "Please wait...", 56, {0.5f, 0.5f}, {0, 0}, {900, 100});
    p->SetActive(false);
    return p;
}
} // namespace GameplayUi

/*
 * Assembles user-interface objects from a few layered helpers. Place and Fill set the rectangle,
 * AddImage the graphic, and the larger builders combine these into panels, labels, buttons,
 * sliders and input fields. Builders that make a control return its component rather than its
 * object, so callers can go on configuring it.
 */
#include "content/ui/UiFactory.h"
#include "platform/ui/KeyShortcut.h"
#include <algorithm>

namespace Ui {

GameObject* MakeCanvas(const std::string& name, int sortingOrder, GameObject* parent) {
    GameObject* go = GameObject::Create(name, parent);
    go->layer = 5; // the user-interface layer
    go->AddComponent<::Canvas>()->sortingOrder = sortingOrder;
    go->AddComponent<RectTransform>()->Stretch();
    return go;
}

// Both anchors share one point, so the size is absolute and does not follow the parent. The
// centred pivot makes the offset locate the middle of the rectangle. An existing RectTransform is
// reused, so an object can be placed again.
RectTransform* Place(GameObject* go, Vector2 anchor, Vector2 offset, Vector2 size) {
    auto rt = go->GetComponent<RectTransform>();
    RectTransform* r = rt ? rt.get() : go->AddComponent<RectTransform>();
    r->anchorMin = r->anchorMax = anchor;
    r->pivot = {0.5f, 0.5f};
    r->anchoredPosition = offset;
    r->sizeDelta = size;
    return r;
}

// Stretches to the parent with the same margin on each side, reusing a RectTransform if there is
// one, so it can override an earlier Place.
RectTransform* Fill(GameObject* go, float margin) {
    auto rt = go->GetComponent<RectTransform>();
    RectTransform* r = rt ? rt.get() : go->AddComponent<RectTransform>();
    r->Stretch(margin, margin, margin, margin);
    return r;
}

Image* AddImage(GameObject* go, Color color, ImageShape shape) {
    auto* img = go->AddComponent<Image>();
    img->color = color;
    img->shape = shape;
    return img;
}

// Without `fill` the panel gets a bare RectTransform, and the caller has to position it.
GameObject* Panel(GameObject* parent, const std::string& name, Color color, bool fill) {
    GameObject* go = GameObject::Create(name, parent);
    go->layer = 5;
    if (fill)
        Fill(go);
    else
        go->AddComponent<RectTransform>();
    AddImage(go, color);
    return go;
}

GameObject* ImageObject(GameObject* parent, const std::string& name, Vector2 anchor, Vector2 offset,
                        Vector2 size, Color color, ImageShape shape) {
    GameObject* go = GameObject::Create(name, parent);
    go->layer = 5;
    Place(go, anchor, offset, size);
    AddImage(go, color, shape);
    return go;
}

GameObject* FramedBox(GameObject* parent, const std::string& name, Vector2 anchor, Vector2 offset,
                      Vector2 size) {
    GameObject* box =
        ImageObject(parent, name, anchor, offset, size, Palette::Rim, ImageShape::Rounded);
    GameObject* sheet = Panel(box, "Sheet", Palette::Sheet);
    // Panel has already filled the box, and this second call insets the sheet so that a rim 6 wide
    // shows. In a 200 by 100 box the sheet is 188 by 88.
    Fill(sheet, 6.f);
    Image* img = sheet->GetComponent<Image>().get();
    img->shape = ImageShape::Rounded;
    // Keeps the sheet from taking pointer hits, which leaves them to the box's own image behind
    // it.
    img->raycastTarget = false;
    return box;
}

Text* Label(GameObject* parent, const std::string& name, const std::string& text, int fontSize,
            Vector2 anchor, Vector2 offset, Vector2 size, Color color, TextAnchor align) {
    GameObject* go = GameObject::Create(name, parent);
    go->layer = 5;
    Place(go, anchor, offset, size);
    auto* t = go->AddComponent<Text>();
    t->text = text;
    t->fontSize = fontSize;
    t->color = color;
    t->alignment = align;
    return t;
}

Button* MakeButton(GameObject* parent, const std::string& name, const std::string& caption,
                   Vector2 anchor, Vector2 offset, Vector2 size, std::function<void()> onClick,
                   Color color) {
    GameObject* go = ImageObject(parent, name, anchor, offset, size, color, ImageShape::Rounded);
    auto* b = go->AddComponent<Button>();
    // An empty function is not registered, so a button can be made first and given its listener
    // later.
    if (onClick) b->onClick.AddListener(std::move(onClick));
    if (!caption.empty()) {
        // The font follows the button's height up to a cap: height 50 gives 22 (22.5 truncated),
        // while height 120 would give 54 and is held at 48.
        Text* t = Label(go, "Text", caption, int(std::min(size.y * 0.45f, 48.f)), {0.5f, 0.5f},
                        {0, 0}, size, Palette::Text);
        t->bold = true;
        // Replaces the fixed size Label gave the caption, so the text follows the button if it is
        // resized.
        Fill(t->gameObject());
    }
    return b;
}

Slider* MakeSlider(GameObject* parent, const std::string& name, Vector2 anchor, Vector2 offset,
                   Vector2 size, Color fill, bool interactable) {
    GameObject* go = GameObject::Create(name, parent);
    go->layer = 5;
    Place(go, anchor, offset, size);
    GameObject* bg = Panel(go, "Background", Color(1, 1, 1, 0.18f));
    bg->GetComponent<Image>()->shape = ImageShape::Rounded;
    GameObject* area = GameObject::Create("Fill Area", go);
    Fill(area);
    GameObject* f = Panel(area, "Fill", fill);
    f->GetComponent<Image>()->shape = ImageShape::Rounded;
    auto* s = go->AddComponent<Slider>();
    s->interactable = interactable;
    s->fillRect = f->GetComponent<RectTransform>();
    // A slider that only displays a value gets no handle, and its handleRect stays unset.
    // Otherwise the handle is a circle 1.6 times the bar's height, so a bar 20 high has a handle
    // 32 across.
    if (interactable) {
        GameObject* handle =
            ImageObject(go, "Handle", {0, 0.5f}, {0, 0}, {size.y * 1.6f, size.y * 1.6f},
                        Palette::Text, ImageShape::Circle);
        s->handleRect = handle->GetComponent<RectTransform>();
    }
    return s;
}

InputField* MakeInputField(GameObject* parent, const std::string& name,
                           const std::string& placeholder, Vector2 anchor, Vector2 offset,
                           Vector2 size, int characterLimit) {
    GameObject* go =
        ImageObject(parent, name, anchor, offset, size, Color(1, 1, 1, 0.92f), ImageShape::Rounded);
    auto* f = go->AddComponent<InputField>();
    f->placeholder = placeholder;
    f->characterLimit = characterLimit;
    Text* t = Label(go, "Text", "", int(size.y * 0.45f), {0.5f, 0.5f}, {0, 0}, size,
                    Color::Hex(0x1d2f4a), TextAnchor::MiddleLeft);
    // The side margin of 16 keeps typed text clear of the rounded ends.
    Fill(t->gameObject(), 16.f);
    f->textComponent = t;
    return f;
}

// Returns the button it was given, so the call can wrap MakeButton directly. The button must not
// be null, and each call adds another KeyShortcut instead of extending an earlier one.
Button* WithKeys(Button* button, std::vector<std::string> keys) {
    button->gameObject()->AddComponent<KeyShortcut>()->keys = std::move(keys);
    return button;
}
} // namespace Ui

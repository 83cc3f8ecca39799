/*
 * Assembles the menu's composite widgets from the UI factory's panels, images, labels and buttons.
 * Builders lean on each other: cards form the dialog window and the coin badge, and icons go into
 * buttons, badges and markers. Nothing is kept between calls; what a caller must update later
 * comes back as the returned object or component. Child order matters, because later siblings are
 * drawn over earlier ones.
 */
#include "content/menu/MenuWidgets.h"
#include "content/menu/AvatarFace.h"
#include <algorithm>

namespace MenuWidgets {
using namespace Ui;

GameObject* Card_(GameObject* parent, const std::string& name, Vector2 anchor, Vector2 offset,
                  Vector2 size, Color color) {
    GameObject* g = ImageObject(parent, name, anchor, offset, size, color, ImageShape::Rounded);
    g->GetComponent<Image>()->cornerRadius = 28.f;
    return g;
}

// The window is a child of the dim layer, so switching the layer off hides both. Nothing is hidden
// here: a dialog that should start closed needs its `root`, which the caller then deactivates.
GameObject* Dialog(GameObject* parent, const std::string& name, Vector2 windowSize,
                   const std::string& title, GameObject** root) {
    GameObject* dim = Panel(parent, name, Palette::Dim);
    // The default card colour is slightly transparent, so an opaque one is passed to keep the
    // screen behind from showing through.
    GameObject* window =
        Card_(dim, "Window", {0.5f, 0.5f}, {0, 0}, windowSize, Color::Hex(0x16263d)); // opaque
    if (!title.empty()) Title(window, title, {0.5f, 1.f}, {0, -70}, 60);
    if (root) *root = dim;
    return window;
}

// The object is named "Title" whatever its text, and the garage finds it by that name. The box is
// 1200 wide, so a left-aligned title starts far from its offset unless the caller narrows the box,
// as the garage does to 400.
Text* Title(GameObject* parent, const std::string& text, Vector2 anchor, Vector2 offset, int size) {
    Text* t = Label(parent, "Title", text, size, anchor, offset, {1200, float(size) * 1.6f});
    t->bold = true;
    return t;
}

Image* Icon(GameObject* parent, const std::string& name, const std::string& sprite, Vector2 anchor,
            Vector2 offset, float size, Color color) {
    GameObject* g = ImageObject(parent, name, anchor, offset, {size, size}, color);
    Image* img = g->GetComponent<Image>().get();
    img->sprite = sprite;
    // Icons sit on top of buttons; without this they would take the press meant for the button
    // below.
    img->raycastTarget = false;
    // An avatar shows the driver's face, whichever one the profile picks.
    if (sprite.rfind("avatar", 0) == 0) g->AddComponent<AvatarFace>();
    return img;
}

Text* Glyph(GameObject* parent, const std::string& name, const std::string& utf8, Vector2 anchor,
            Vector2 offset, float size, Color color) {
    Text* t =
        Label(parent, name, utf8, int(size), anchor, offset, {size * 1.4f, size * 1.4f}, color);
    t->wrap = false;
    return t;
}

// MakeButton gets an empty caption because the label is laid out here, beside or under the icon.
Button* IconButton(GameObject* parent, const std::string& name, const std::string& sprite,
                   const std::string& caption, Vector2 anchor, Vector2 offset, Vector2 size,
                   std::function<void()> onClick, Color color) {
    Button* b = MakeButton(parent, name, "", anchor, offset, size, std::move(onClick), color);
    b->gameObject()->GetComponent<Image>()->cornerRadius = 24.f;
    // Picks the layout. 380x120 is wide (380 > 216): a 66-unit icon centred 66 from the left edge,
    // and a caption box 248 wide shifted 36 right, which begins just past the icon. A 110x110
    // button without a caption gets a centred 68-unit icon.
    bool wide = size.x > size.y * 1.8f;
    float iconSize = std::min(size.x, size.y) * (caption.empty() ? 0.62f : wide ? 0.55f : 0.48f);
    if (wide) {
        Icon(b->gameObject(), "Icon", sprite, {0.f, 0.5f}, {size.y * 0.55f, 0}, iconSize);
        Text* t = Label(b->gameObject(), "Text", caption, int(std::min(size.y * 0.36f, 44.f)),
                        {0.5f, 0.5f}, {size.y * 0.3f, 0}, {size.x - size.y * 1.1f, size.y});
        t->bold = true;
        t->bestFit = true;
    } else {
        // The icon moves up only to make room for a caption. At 200x200 it rises 24, and the
        // caption's font size stops at 30 instead of reaching 34.
        float iconY = caption.empty() ? 0.f : size.y * 0.12f;
        Icon(b->gameObject(), "Icon", sprite, {0.5f, 0.5f}, {0, iconY}, iconSize);
        if (!caption.empty()) {
            Text* t = Label(b->gameObject(), "Text", caption, int(std::min(size.y * 0.17f, 30.f)),
                            {0.5f, 0.f}, {0, size.y * 0.16f}, {size.x - 12.f, size.y * 0.26f});
            t->bold = true;
            t->bestFit = true;
        }
    }
    return b;
}

Text* CoinBadge(GameObject* parent, const std::string& name, Vector2 anchor, Vector2 offset,
                const std::string& text) {
    GameObject* badge = Card_(parent, name, anchor, offset, {300, 86}, Color::Hex(0x0b1626, 0.9f));
    Icon(badge, "CoinIcon", "coin", {0.f, 0.5f}, {46, 0}, 58, Gold);
    // The box begins at 75, exactly where the coin picture ends (46 + 29), and bestFit is set for
    // long amounts. Change the icon and this box together.
    Text* t = Label(badge, "Amount", text, 44, {0.5f, 0.5f}, {30, 0}, {210, 80}, Palette::Text,
                    TextAnchor::MiddleLeft);
    t->bold = true;
    t->bestFit = true;
    return t;
}

Image* StatBar(GameObject* parent, const std::string& name, const std::string& caption,
               Vector2 anchor, Vector2 offset, float width) {
    GameObject* row = GameObject::Create(name, parent);
    row->layer = 5;
    Place(row, anchor, offset, {width, 64});
    Label(row, "Caption", caption, 28, {0.f, 0.5f}, {90, 0}, {180, 50}, Palette::Muted,
          TextAnchor::MiddleLeft);
    // The 200 units taken off hold the 180-wide caption and a gap of 20; a row of 460 leaves a
    // track of 260. A width of 200 or less would leave no bar.
    float track = width - 200.f;
    ImageObject(row, "Track", {1.f, 0.5f}, {-track * 0.5f, 0}, {track, 22}, Color(1, 1, 1, 0.14f),
                ImageShape::Rounded);
    GameObject* fill = ImageObject(row, "Fill", {1.f, 0.5f}, {-track * 0.5f, 0}, {track, 22},
                                   Accent, ImageShape::Rounded);
    // The fill has the track's full size and shows a share of it through its fill amount, so
    // callers set a fraction and never resize it. It starts empty.
    Image* img = fill->GetComponent<Image>().get();
    img->type = Image::Type::Filled;
    img->fillMethod = Image::FillMethod::Horizontal;
    img->SetFillAmount(0.f);
    return img;
}

GameObject* Padlock(GameObject* parent, const std::string& name, Vector2 anchor, Vector2 offset,
                    float size, Color color) {
    GameObject* lock = GameObject::Create(name, parent);
    lock->layer = 5;
    Place(lock, anchor, offset, {size, size});
    // Positions and sizes are fractions of `size`, so the lock scales as a whole: at 64 the body
    // is about 51 by 36.
    auto part = [&](const char* n, Vector2 at, Vector2 sz, Color c, ImageShape shape) {
        GameObject* g = ImageObject(lock, n, {0.5f, 0.5f}, at * size, sz * size, c, shape);
        g->GetComponent<Image>()->raycastTarget = false;
        return g;
    };
    // The shackle is a full ring, and the body, made after it, covers its lower part; in the other
    // order the whole ring would show.
    part("Shackle", {0, 0.16f}, {0.56f, 0.6f}, color, ImageShape::Ring);
    part("Body", {0, -0.18f}, {0.8f, 0.56f}, color, ImageShape::Rounded)
        ->GetComponent<Image>()
        ->cornerRadius = size * 0.08f;
    part("Keyhole", {0, -0.16f}, {0.14f, 0.14f}, Color::Hex(0x1d2f4a), ImageShape::Circle);
    return lock;
}

GameObject* Marker(GameObject* parent, const std::string& name, Vector2 size) {
    // A gold badge with a tick on the top-right corner of the button.
    GameObject* m = ImageObject(parent, name, {1.f, 1.f}, {-size.x * 0.02f - 8, -8}, {64, 64}, Gold,
                                ImageShape::Circle);
    // The badge overlaps the button's corner, so presses on it must pass through to the button.
    m->GetComponent<Image>()->raycastTarget = false;
    Icon(m, "Tick", "check", {0.5f, 0.5f}, {0, 0}, 48, Color::Hex(0x1d2f4a));
    return m;
}
} // namespace MenuWidgets

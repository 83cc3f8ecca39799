/*
 * Draws a cartoon face on an object whose image sprite is named "avatar" plus a number. The number
 * picks one of the ready-made pictures, which are built together on the first draw and reused
 * after that. Each picture lists its pieces from back to front, so the order of the calls below
 * decides what hides what.
 */
#include "content/menu/AvatarFace.h"
#include "content/hud/ShapePicture.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Graphic.h"
#include <array>
#include <cstdlib>
#include <string>

namespace {
using namespace ShapePicture;

const Color kInk = Color::Hex(0x2b2118);
const Color kLips = Color::Hex(0xb5524a);

struct Look {
    Color skin, hair;
};

// The head (large enough to hide the picture's own symbol) and two eyes.
Picture Head(Color skin) {
    return {Tinted(Oval(0, -0.02f, 1.2f, 1.3f), skin), Tinted(Disc(-0.22f, 0.06f, 0.15f), kInk),
            Tinted(Disc(0.22f, 0.06f, 0.15f), kInk)};
}
// A smile: a dark crescent cut by the skin above it.
Picture Smile(Color skin, float y = -0.3f, float w = 0.46f) {
    // The skin oval covers the upper part of the lips. At the defaults the lips span -0.41 to
    // -0.19 and the skin starts at -0.31, leaving a crescent 0.1 high in the middle. `skin` must
    // match the head's colour or the cut shows.
    return {Tinted(Oval(0, y, w, 0.22f), kLips), Tinted(Oval(0, y + 0.07f, w * 1.1f, 0.16f), skin)};
}
Picture Brows(Color c, float thick = 0.07f) {
    return {Tinted(Bar(-0.22f, 0.24f, 0.24f, thick, -8.f), c),
            Tinted(Bar(0.22f, 0.24f, 0.24f, thick, 8.f), c)};
}

// 0: short dark hair with a fringe.
Picture ShortHair(Look k) {
    // Hair goes behind the head, topping out at 0.75 against the head's 0.63, so a rim shows
    // above. The fringe comes after the head to lie on the forehead.
    Picture p{Tinted(Oval(0, 0.3f, 1.3f, 0.9f), k.hair)};
    p = With(p, Head(k.skin));
    p.push_back(Tinted(Oval(0.12f, 0.45f, 1.0f, 0.36f), k.hair));
    return With(p, Smile(k.skin));
}
// 1: side-parted fair hair and round glasses.
Picture Glasses(Look k) {
    Picture p{Tinted(Oval(0, 0.32f, 1.28f, 0.86f), k.hair)};
    p = With(p, Head(k.skin));
    p.push_back(Tinted(Oval(-0.2f, 0.47f, 0.95f, 0.32f, -12.f), k.hair));
    p.push_back(Tinted(Ring(-0.24f, 0.06f, 0.38f, 0.07f), kInk));
    p.push_back(Tinted(Ring(0.24f, 0.06f, 0.38f, 0.07f), kInk));
    // The bridge reaches 0.07 to each side, just past the rings' near edges at 0.05, so no gap
    // shows.
    p.push_back(Tinted(Bar(0, 0.08f, 0.14f, 0.06f), kInk));
    p.push_back(Tinted(Bar(0, -0.3f, 0.3f, 0.08f), kLips));
    return p;
}
// 2: bald on top, a full beard and a moustache.
Picture Beard(Look k) {
    Picture p = Head(k.skin);
    p.push_back(Tinted(Oval(-0.56f, 0.12f, 0.18f, 0.42f), k.hair));
    p.push_back(Tinted(Oval(0.56f, 0.12f, 0.18f, 0.42f), k.hair));
    p.push_back(Tinted(Oval(0, -0.32f, 1.12f, 0.8f), k.hair));
    // Puts skin back over the upper middle of the beard while its sides stay covered. The
    // moustache and lips must follow, or this oval would hide part of them.
    p.push_back(Tinted(Oval(0, -0.12f, 0.86f, 0.24f), k.skin));
    p.push_back(Tinted(Bar(0, -0.2f, 0.5f, 0.14f), k.hair));
    p.push_back(Tinted(Oval(0, -0.34f, 0.26f, 0.12f), kLips));
    return With(p, Brows(k.hair, 0.1f));
}
// 3: a driver's cap with a peak.
Picture Cap(Look k) {
    const Color cap = Color::Hex(0x1f3a68), badge = Color::Hex(0xffc83d);
    Picture p = Head(k.skin);
    p.push_back(Tinted(Oval(0, 0.46f, 1.3f, 0.66f), cap));
    // The peak is wider than the cap, 1.46 against 1.3, so it sticks out 0.08 at each side.
    p.push_back(Tinted(Bar(0, 0.27f, 1.46f, 0.16f), Color::Hex(0x142a4e)));
    p.push_back(Tinted(Disc(0, 0.5f, 0.2f), badge));
    return With(p, Smile(k.skin));
}
// 4: long hair falling to the shoulders, a fringe and earrings.
Picture LongHair(Look k) {
    // The oval surrounds the head, and the bar carries the hair down to -0.85, below the chin at
    // -0.67.
    Picture p{Tinted(Oval(0, 0.05f, 1.5f, 1.5f), k.hair),
              Tinted(Bar(0, -0.45f, 1.42f, 0.8f), k.hair)};
    p = With(p, Head(k.skin));
    p.push_back(Tinted(Oval(-0.12f, 0.46f, 1.02f, 0.4f, 10.f), k.hair));
    p.push_back(Tinted(Disc(-0.6f, -0.22f, 0.12f), Color::Hex(0xffc83d)));
    p.push_back(Tinted(Disc(0.6f, -0.22f, 0.12f), Color::Hex(0xffc83d)));
    return With(p, Smile(k.skin, -0.3f, 0.4f));
}
// 5: big curly hair and a broad grin.
Picture Curls(Look k) {
    Picture p;
    for (int i = 0; i < 9; ++i) {
        // Spreads nine discs over an arc from -1.7 to 1.7 radians, measured from straight up: i =
        // 4 gives 0, the disc at the very top. The head then covers their inner parts.
        const float a = (float(i) / 8.f - 0.5f) * 3.4f;
        p.push_back(Tinted(Disc(std::sin(a) * 0.6f, 0.12f + std::cos(a) * 0.52f, 0.52f), k.hair));
    }
    p = With(p, Head(k.skin));
    return With(p, Smile(k.skin, -0.28f, 0.58f));
}

// The position in this list is the face number, so reordering it changes the face an existing
// sprite name shows.
const std::array<Picture, AvatarFace::kFaces>& Faces() {
    static const std::array<Picture, AvatarFace::kFaces> faces = {
        ShortHair({Color::Hex(0xf1c7a1), Color::Hex(0x3b2a1e)}),
        Glasses({Color::Hex(0xe0ac82), Color::Hex(0xe8c468)}),
        Beard({Color::Hex(0xc68642), Color::Hex(0x4a2f1b)}),
        Cap({Color::Hex(0xf3d2b3), Color::Hex(0x6b4a2b)}),
        LongHair({Color::Hex(0xe8b48a), Color::Hex(0xa8461e)}),
        Curls({Color::Hex(0x8d5524), Color::Hex(0x1e1410)}),
    };
    return faces;
}
} // namespace

void AvatarFace::DrawUi(UiDrawList& out, const UiNode& node) const {
    auto img = GetComponent<Image>();
    static const std::string stem = "avatar";
    // Other sprites, or an object without an image, draw nothing here.
    if (!img || img->sprite.rfind(stem, 0) != 0) return;
    // Text without a leading number counts as 0, and abs keeps the index from going negative. With
    // six faces, "avatar7" gives 1, the glasses.
    const int face = std::abs(std::atoi(img->sprite.c_str() + stem.size())) % kFaces;
    // The two whites never show, since every piece of these pictures is tinted.
    Draw(out, node, Faces()[size_t(face)], Color::White(), Color::White());
}

// Turns the widgets of a scene's canvases into UI quads: images (shapes,
// named pictures, fills), labels, buttons' pressed and disabled looks,
// sliders without parts of their own, text fields, shine bands and widgets
// that draw themselves (UiSelfDrawing).
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/core/Time.h"
#include "platform/ui/GlyphAtlas.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/Shine.h"
#include "platform/ui/SpriteLibrary.h"
#include "platform/ui/TextLayout.h"
#include "platform/ui/UiDrawList.h"

namespace {
Color Mul(Color c, float r, float g, float b, float a) {
    return {c.r * r, c.g * g, c.b * b, c.a * a};
}

// Centres the glyph and scales its longer side to the rectangle's shorter one, keeping its
// proportions: a 40 by 80 glyph in a 100 by 60 rectangle at scale 1 becomes 30 by 60. The floor of
// 1 keeps the division defined for tiny glyphs. A glyph that is not found or is empty draws
// nothing.
void DrawSymbol(UiDrawList& out, uint32_t cp, const UiRect& r, const UiAffine& a, Color c,
                float scale) {
    GlyphAtlas& atlas = GlyphAtlas::Get();
    const GlyphAtlas::Glyph* g = atlas.Find(cp, true);
    if (!g || g->empty) return;
    float side = std::min(r.w, r.h) * scale;
    float gw = g->x1 - g->x0, gh = g->y1 - g->y0;
    float k = side / std::max({gw, gh, 1.f});
    Vector2 centre = r.centre();
    UiRect box{centre.x - gw * k * 0.5f, centre.y - gh * k * 0.5f, gw * k, gh * k};
    out.AddGlyph(box, a, c, g->u0, g->v0, g->u1, g->v1, g->color);
}

UiDrawList::Shape ShapeOf(const Image& img, const UiRect& r, float scale) {
    UiDrawList::Shape s;
    switch (img.shape) {
    case ImageShape::Rect:
        s.kind = UiDrawList::Box;
        break;
    case ImageShape::Rounded:
        s.kind = UiDrawList::Box;
        // Half the shorter side is the most a corner can take; beyond it opposite corners would
        // overlap.
        s.radius = std::min(img.cornerRadius * scale, std::min(r.w, r.h) * 0.5f);
        break;
    case ImageShape::Circle:
        s.kind = UiDrawList::Ellipse;
        break;
    case ImageShape::Ring:
        s.kind = UiDrawList::Ring;
        s.radius = std::max(2.f, std::min(r.w, r.h) * 0.12f);
        break;
    case ImageShape::Triangle:
        s.kind = UiDrawList::Triangle;
        break;
    case ImageShape::Star:
        s.kind = UiDrawList::Star;
        break;
    case ImageShape::Icon:
        s.kind = UiDrawList::Box;
        break;
    }
    return s;
}

void DrawImage(UiDrawList& out, const Image& img, const UiNode& n, Color c) {
    UiRect r = n.rect;
    // Taken from the whole rectangle before the fill cuts it, so the corner radius does not change
    // as a bar empties.
    UiDrawList::Shape shape = ShapeOf(img, r, n.scale);
    if (img.type == Image::Type::Filled) {
        float f = img.fillAmount();
        if (f <= 0.f) return;
        switch (img.fillMethod) {
        case Image::FillMethod::Horizontal:
            // Origin 1 keeps the far edge fixed: a width of 200 filled to 0.25 moves x by 150 and
            // leaves 50.
            if (img.fillOrigin == 1) r.x += r.w * (1.f - f);
            r.w *= f;
            break;
        case Image::FillMethod::Vertical:
            if (img.fillOrigin == 1) r.y += r.h * (1.f - f);
            r.h *= f;
            break;
        case Image::FillMethod::Radial360:
            // One number carries both the fraction and the origin: origin 3 at 0.5 gives 6.5.
            // Steps of 2 keep the two apart. A full circle leaves the field at its default.
            if (f < 1.f) shape.radialFill = f + 2.f * float(std::clamp(img.fillOrigin, 0, 3));
            break;
        }
    }
    // Pictures end here, so they get neither the plain shape nor the shine. On a disc the image's
    // colour tints the disc while the glyph stays white and takes only the alpha; without a disc
    // the glyph takes the full tint. A look with neither draws nothing.
    if (!img.sprite.empty() || img.shape == ImageShape::Icon) {
        SpriteLook look = SpriteLibrary::Find(img.sprite);
        if (look.disc) {
            UiDrawList::Shape disc;
            disc.kind = UiDrawList::Ellipse;
            out.AddShape(r, n.toScreen, Mul(look.discColor, c.r, c.g, c.b, c.a), disc);
            DrawSymbol(out, look.glyph, r, n.toScreen, Color(1, 1, 1, c.a), look.glyphScale);
        } else if (look.glyph) {
            DrawSymbol(out, look.glyph, r, n.toScreen, c, look.glyphScale);
        }
        return;
    }
    out.AddShape(r, n.toScreen, c, shape);
    if (auto shine = img.gameObject()->GetComponent<Shine>(); shine && shine->enabled()) {
        float pos = shine->BandPosition(Time::unscaledTime);
        if (pos > -0.5f && pos < 1.5f) {
            // The band copies the image's shape but reuses radialFill for its own width, replacing
            // any radial fraction. Its colour does not come from the image, so the node's alpha
            // has to be applied again.
            UiDrawList::Shape band = shape;
            band.kind = UiDrawList::ShineBand;
            band.extra = pos;
            band.radialFill = shine->width;
            Color sc = shine->color;
            sc.a *= n.alpha;
            out.AddShape(r, n.toScreen, sc, band);
        }
    }
}

// Shrinks by a tenth until the text fits with half a pixel to spare, at most 12 times. The size
// therefore never drops below about 28 percent of the start, and very long text may still
// overflow.
float FitSize(const Text& t, const UiRect& r, float px) {
    if (!t.bestFit) return px;
    for (int i = 0; i < 12; ++i) {
        Vector2 size = TextLayout::Layout(t.text, r, px, t.alignment, t.bold, t.wrap).size;
        if (size.y <= r.h + 0.5f && size.x <= r.w + 0.5f) break;
        px *= 0.9f;
    }
    return px;
}

void DrawSlider(UiDrawList& out, const Slider& s, const UiNode& n) {
    // A slider with its own parts needs no drawing here: layout has set their anchors, and they
    // are drawn as widgets themselves.
    if (s.fillRect || s.handleRect) return;
    UiRect r = n.rect;
    float t = Mathf::Clamp01(s.normalizedValue());
    bool vertical = s.direction == Slider::Direction::BottomToTop;
    UiDrawList::Shape round;
    round.radius = std::min(r.w, r.h) * 0.5f;
    out.AddShape(r, n.toScreen, Color(0.15f, 0.15f, 0.18f, 0.85f * n.alpha), round);
    UiRect fill = r;
    if (vertical)
        fill.h *= t;
    else
        fill.w *= t;
    out.AddShape(fill, n.toScreen, Color(0.3f, 0.8f, 0.35f, n.alpha), round);
    if (s.interactable) {
        // The knob is wider than the bar and centred on the end of the fill, so it sticks out at
        // both extremes: on a 200 by 20 bar it is 32 across and starts 16 before the edge at value
        // 0.
        float d = std::min(r.w, r.h) * 1.6f;
        Vector2 c =
            vertical ? Vector2(r.centre().x, r.y + r.h * t) : Vector2(r.x + r.w * t, r.centre().y);
        UiDrawList::Shape knob;
        knob.kind = UiDrawList::Ellipse;
        out.AddShape({c.x - d * 0.5f, c.y - d * 0.5f, d, d}, n.toScreen, Color(1, 1, 1, n.alpha),
                     knob);
    }
}

void DrawInputField(UiDrawList& out, InputField& f, const UiNode& n) {
    if (f.textComponent) {
        // Only hands the string over. A label on a child object draws it later in the same pass,
        // as children follow their parent in the list.
        f.textComponent->text = f.text().empty() && !f.focused ? f.placeholder : f.text();
        return;
    }
    float px = float(f.fontSize) * n.scale;
    // Leaves 0.4 of the font size free on each side: at 20 pixels, 8 left and 8 right.
    UiRect inner{n.rect.x + px * 0.4f, n.rect.y, n.rect.w - px * 0.8f, n.rect.h};
    bool empty = f.text().empty();
    Color c = f.textColor;
    c.a *= n.alpha * (empty ? 0.45f : 1.f);
    // The call is made even for an empty focused field, because the cursor below takes its height
    // from the returned pen.
    Vector2 pen = out.AddText(empty ? (f.focused ? std::string() : f.placeholder) : f.text(), inner,
                              n.toScreen, px, TextAnchor::MiddleLeft, false, false, c, f.caret());
    // Lit for 0.55 of each second, on unscaled time so that it blinks on while game time is slowed
    // or stopped.
    bool caretOn = std::fmod(Time::unscaledTime, 1.0) < 0.55;
    if (f.focused && caretOn) {
        float asc = GlyphAtlas::Get().ascent(false) * px / GlyphAtlas::kBaseSize;
        // Reaches from a quarter of the ascent below the pen to 0.9 above it. An empty field puts
        // the cursor at the inner left edge, and its width never falls under 2 pixels.
        UiRect caret{empty ? inner.x : pen.x + 1.f, pen.y - asc * 0.25f, std::max(2.f, px * 0.06f),
                     asc * 1.15f};
        out.AddShape(caret, n.toScreen, Color(f.textColor.r, f.textColor.g, f.textColor.b, n.alpha),
                     {});
    }
}
} // namespace

void BuildSceneUi(const Scene& scene, Vector2 screen, UiDrawList& out) {
    for (const UiNode& n : out.layout().Build(scene, screen)) {
        GameObject& g = *n.object;
        // Skips the node's components altogether, so a hidden text field does not update its label
        // either.
        if (n.alpha <= 0.f) continue;
        // Set for every node, also when unclipped, so that one widget's mask does not carry over
        // to the next.
        out.SetClip(n.clipped, n.clip);
        // Components draw in the order they sit on the object, so an Image ahead of a Text lies
        // beneath it. The first matching type below wins, and UiSelfDrawing is tried last.
        for (auto& comp : g.components()) {
            if (!comp->enabled()) continue;
            if (auto* img = dynamic_cast<Image*>(comp.get())) {
                Color c = img->color;
                // Only an Image on the button's own object changes its look. Disabled is tested
                // before pressed: both darken to 78 percent, but disabled also halves the alpha.
                if (auto b = g.GetComponent<Button>()) {
                    if (!b->IsInteractable())
                        c = Mul(c, 0.78f, 0.78f, 0.78f, 0.5f);
                    else if (b->pressed)
                        c = Mul(c, 0.78f, 0.78f, 0.78f, 1.f);
                }
                c.a *= n.alpha;
                DrawImage(out, *img, n, c);
            } else if (auto* t = dynamic_cast<Text*>(comp.get())) {
                Color c = t->color;
                c.a *= n.alpha;
                float px = FitSize(*t, n.rect, float(t->fontSize) * n.scale);
                out.AddText(t->text, n.rect, n.toScreen, px, t->alignment, t->bold, t->wrap, c);
            } else if (auto* s = dynamic_cast<Slider*>(comp.get())) {
                DrawSlider(out, *s, n);
            } else if (auto* f = dynamic_cast<InputField*>(comp.get())) {
                DrawInputField(out, *f, n);
            } else if (auto* d = dynamic_cast<const UiSelfDrawing*>(comp.get())) {
                d->DrawUi(out, n);
            }
        }
    }
    out.SetClip(false); // what is drawn over the scene's canvases is not cut
}

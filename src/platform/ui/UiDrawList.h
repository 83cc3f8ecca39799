#pragma once
#include "platform/ui/UiLayout.h"
#include <cstdint>
#include <string>
#include <vector>

class Scene;
enum class TextAnchor;

// The user interface of a frame as one list of quads for one shader and the
// glyph atlases: shapes are drawn by distance functions in the
// shader, so a whole menu is a single draw call unless it grows past the
// vertex limit of one batch.
class UiDrawList {
public:
    // Room for a busy HUD with its map's lines from the start, so drawn
    // frames do not grow the buffers.
    static constexpr size_t kReservedQuads = 4096, kReservedClips = 64;
    UiDrawList() {
        vertices_.reserve(kReservedQuads * 4);
        clips_.reserve(kReservedClips);
    }
    enum Kind : int {
        Box = 0,
        Ellipse = 1,
        Ring = 2,
        Triangle = 3,
        Star = 4,
        Glyph = 5,
        ShineBand = 6,
        ColorGlyph = 7 // from the colour (emoji) atlas, keeps its own colours
    };
    struct Vertex {
        float x, y; // screen pixels, origin bottom-left
        float u, v; // atlas coordinates (glyphs)
        uint8_t rgba[4];
        float lx, ly; // position in the quad's own frame, from its centre
        float hw, hh; // half size of the shape
        float kind, radius, fill, extra;
    };
    struct Shape {
        Kind kind = Box;
        float radius = 0.f; // corner radius (Box), thickness (Ring)
        float radialFill =
            -1.f;          // 0..1 with origin (0 top, 1 right, 2 bottom, 3 left): amount + 2*origin
        float extra = 0.f; // shine band position
    };

    // Quads from one span's first to the next span's first are cut to its
    // rectangle (screen pixels) when `clipped`; before the first span, none is.
    struct ClipSpan {
        size_t firstQuad = 0;
        bool clipped = false;
        UiRect rect;
    };

    void Clear();
    // Quads added from now on are cut to `rect`, or not at all.
    void SetClip(bool clipped, const UiRect& rect = {});
    const std::vector<ClipSpan>& clips() const { return clips_; }
    // A quad covering `rect` in a frame mapped by `affine`.
    void AddShape(const UiRect& rect, const UiAffine& affine, Color color, const Shape& shape);
    void AddGlyph(const UiRect& box, const UiAffine& affine, Color color, float u0, float v0,
                  float u1, float v1, bool fromColorAtlas = false);
    // A label; returns the caret's place (baseline) before the character at
    // byte `caretOffset` (npos: after the text), in the frame.
    Vector2 AddText(const std::string& utf8, const UiRect& rect, const UiAffine& affine,
                    float pixelSize, TextAnchor align, bool bold, bool wrap, Color color,
                    size_t caretOffset = std::string::npos);

    const std::vector<Vertex>& vertices() const { return vertices_; }
    size_t quadCount() const { return vertices_.size() / 4; }
    // The widgets BuildSceneUi placed, kept with the list for their buffers.
    UiNodeList& layout() { return layout_; }

private:
    std::vector<Vertex> vertices_;
    std::vector<ClipSpan> clips_;
    UiNodeList layout_;
};

// A widget that draws its own quads (a map, a chart). BuildSceneUi calls
// DrawUi in the widget's turn with its placed node; colours should be
// multiplied by node.alpha.
class UiSelfDrawing {
public:
    virtual ~UiSelfDrawing() = default;
    virtual void DrawUi(UiDrawList& out, const UiNode& node) const = 0;
};

// Fills the list with every canvas of the scene in drawing order.
void BuildSceneUi(const Scene& scene, Vector2 screen, UiDrawList& out);

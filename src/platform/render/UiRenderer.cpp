/*
 * Draws a UiDrawList over the current framebuffer as textured quads, with one shader that computes
 * each shape's edge per pixel. Init builds the program, the vertex layout, a fixed index buffer
 * and two empty textures, and must succeed before Draw. Draw first brings the textures up to date
 * with the shared GlyphAtlas, then walks the quads in list order, splitting them where the clip
 * changes and where a run outgrows the index buffer.
 */
#include "platform/render/UiRenderer.h"
#include "platform/render/GlApi.h"
#include "platform/render/GlShader.h"
#include "platform/render/GpuUploads.h"
#include "platform/render/RenderStats.h"
#include "platform/ui/GlyphAtlas.h"
#include "platform/ui/UiDrawList.h"
#include <algorithm>
#include <cmath>
#include <glm/ext/matrix_clip_space.hpp>

namespace {
const char* const kVertex = R"(
layout(location = 0) in vec2 aPos;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
layout(location = 3) in vec2 aLocal;
layout(location = 4) in vec2 aHalf;
layout(location = 5) in vec4 aParams;
uniform mat4 uProj;
out vec2 vUv;
out vec4 vColor;
out vec2 vLocal;
out vec2 vHalf;
out vec4 vParams;
void main() {
    vUv = aUv; vColor = aColor; vLocal = aLocal; vHalf = aHalf; vParams = aParams;
    gl_Position = uProj * vec4(aPos, 0.0, 1.0);
}
)";

// Shapes reduce to a signed distance d in vLocal units, negative inside, and 0.5 - d clamped gives
// about one unit of soft edge. Kinds 5 and 7 return early because they sample an atlas, with vUv
// in texels. A radial fill below 0 is off; otherwise it packs the starting quarter turn times 2
// plus the filled fraction: 2.5 gives origin 1 and amount 0.5, half a turn clockwise from the
// right. Kind 6 reads the same field as its band width and so overwrites the coverage worked out
// before it.
const char* const kFragment = R"(
in vec2 vUv;
in vec4 vColor;
in vec2 vLocal;
in vec2 vHalf;
in vec4 vParams; // kind, radius, radial fill, extra
out vec4 fragColor;
uniform sampler2D uAtlas;
uniform sampler2D uColorAtlas; // colour emoji

float RoundBox(vec2 p, vec2 b, float r) {
    vec2 q = abs(p) - b + r;
    return length(max(q, 0.0)) + min(max(q.x, q.y), 0.0) - r;
}
float Star5(vec2 p, float r, float rf) {
    const vec2 k1 = vec2(0.809016994375, -0.587785252292);
    const vec2 k2 = vec2(-k1.x, k1.y);
    p.x = abs(p.x);
    p -= 2.0 * max(dot(k1, p), 0.0) * k1;
    p -= 2.0 * max(dot(k2, p), 0.0) * k2;
    p.x = abs(p.x);
    p.y -= r;
    vec2 ba = rf * vec2(-k1.y, k1.x) - vec2(0, 1);
    float h = clamp(dot(p, ba) / dot(ba, ba), 0.0, r);
    return length(p - ba * h) * sign(p.y * ba.x - p.x * ba.y);
}

void main() {
    int kind = int(vParams.x + 0.5);
    if (kind == 7) {
        vec4 c = texture(uColorAtlas, vUv / vec2(textureSize(uColorAtlas, 0)));
        fragColor = vec4(c.rgb, c.a * vColor.a);
        return;
    }
    if (kind == 5) {
        float d = texture(uAtlas, vUv / vec2(textureSize(uAtlas, 0))).r;
        float w = max(fwidth(d), 1e-3) * 0.75;
        fragColor = vec4(vColor.rgb, vColor.a * smoothstep(0.5 - w, 0.5 + w, d));
        return;
    }
    vec2 p = vLocal;
    float m = min(vHalf.x, vHalf.y);
    float d;
    if (kind == 1) {
        d = (length(p / vHalf) - 1.0) * m;
    } else if (kind == 2) {
        float c = (length(p / vHalf) - 1.0) * m;
        d = max(c, -c - vParams.y);
    } else if (kind == 3) {
        vec2 q = p / vHalf; // apex at the top
        float e1 = -q.y - 1.0;
        float e2 = (2.0 * q.x - q.y - 1.0) / sqrt(5.0);
        float e3 = (-2.0 * q.x - q.y - 1.0) / sqrt(5.0);
        d = max(e1, max(e2, e3)) * m;
    } else if (kind == 4) {
        d = Star5(p, m, 0.45);
    } else {
        d = RoundBox(p, vHalf, vParams.y);
        if (kind == 0 && vParams.y <= 0.0) d = max(d, -0.5); // plain rectangles stay crisp to the edge
    }
    float a = clamp(0.5 - d, 0.0, 1.0);
    if (vParams.z >= 0.0) {
        float origin = floor(vParams.z * 0.5);
        float amount = vParams.z - origin * 2.0;
        float ang = atan(p.x, p.y); // 0 at the top, clockwise
        ang = mod(ang - origin * 1.5707963 + 6.2831853, 6.2831853);
        if (ang > amount * 6.2831853) a = 0.0;
    }
    if (kind == 6) {
        float s = (p.x / vHalf.x + p.y / vHalf.y * 0.35) * 0.5 + 0.5;
        float band = 1.0 - clamp(abs(s - vParams.w) / max(vParams.z, 0.01), 0.0, 1.0);
        d = RoundBox(p, vHalf, vParams.y);
        a = clamp(0.5 - d, 0.0, 1.0) * band;
    }
    fragColor = vec4(vColor.rgb, vColor.a * a);
}
)";
// The most quads one draw call can take, since the index buffer is filled for this many: 65536
// vertices and 98304 indices.
constexpr size_t kMaxQuads = 16384;
} // namespace

struct UiRenderer::Impl {
    GlShader shader;
    GLuint vao = 0, vbo = 0, ibo = 0, atlas = 0, colorAtlas = 0;
    // The atlas versions last uploaded; Draw compares them with GlyphAtlas to skip needless
    // uploads.
    uint64_t atlasVersion = 0, colorVersion = 0;
    size_t atlasBytes = 0, colorBytes = 0; // as uploaded, for GpuUploads
    // Takes the texture's former size off the tally before adding the new one, so a repeated
    // upload is not counted twice. The slot keeps the size for the next call and for the
    // destructor.
    void Uploaded(size_t& slot, size_t bytes) {
        GpuUploads::Remove(slot);
        GpuUploads::Add(slot = bytes);
    }
};

UiRenderer::UiRenderer() : impl_(std::make_unique<Impl>()) {}
// Needs the GL context current. Names still 0 after a failed or skipped Init are ignored by the
// glDelete calls.
UiRenderer::~UiRenderer() {
    glDeleteVertexArrays(1, &impl_->vao);
    glDeleteBuffers(1, &impl_->vbo);
    glDeleteBuffers(1, &impl_->ibo);
    glDeleteTextures(1, &impl_->atlas);
    glDeleteTextures(1, &impl_->colorAtlas);
    GpuUploads::Remove(impl_->atlasBytes + impl_->colorBytes);
}

bool UiRenderer::Init() {
    Impl& d = *impl_;
    if (!d.shader.Build("ui", kVertex, kFragment)) return false;
    glGenVertexArrays(1, &d.vao);
    glGenBuffers(1, &d.vbo);
    glGenBuffers(1, &d.ibo);
    glBindVertexArray(d.vao);
    glBindBuffer(GL_ARRAY_BUFFER, d.vbo);
    using V = UiDrawList::Vertex;
    // Records the attribute in the bound vertex array, reading from the buffer bound to
    // GL_ARRAY_BUFFER at that moment, so both binds must come first. It reads n components in a
    // row from the offset, so those fields of V must stay adjacent.
    auto attrib = [](int loc, int n, GLenum type, bool norm, size_t off) {
        glEnableVertexAttribArray(GLuint(loc));
        glVertexAttribPointer(GLuint(loc), n, type, norm ? GL_TRUE : GL_FALSE, sizeof(V),
                              reinterpret_cast<const void*>(off));
    };
    attrib(0, 2, GL_FLOAT, false, offsetof(V, x));
    attrib(1, 2, GL_FLOAT, false, offsetof(V, u));
    // Normalised: bytes 0 to 255 reach the shader as 0 to 1.
    attrib(2, 4, GL_UNSIGNED_BYTE, true, offsetof(V, rgba));
    attrib(3, 2, GL_FLOAT, false, offsetof(V, lx));
    attrib(4, 2, GL_FLOAT, false, offsetof(V, hw));
    attrib(5, 4, GL_FLOAT, false, offsetof(V, kind));
    std::vector<uint32_t> idx(kMaxQuads * 6);
    for (uint32_t q = 0; q < kMaxQuads; ++q) {
        uint32_t b = q * 4;
        uint32_t* i = &idx[q * 6];
        // Two triangles sharing the diagonal from corner 0 to corner 2, so corners must go round
        // the quad. Quad 1 gives 4, 5, 6 and 4, 6, 7.
        i[0] = b, i[1] = b + 1, i[2] = b + 2, i[3] = b, i[4] = b + 2, i[5] = b + 3;
    }
    // The vertex array remembers this binding, so it is made before the array is unbound.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, d.ibo);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(idx.size() * 4), idx.data(), GL_STATIC_DRAW);
    glBindVertexArray(0);
    for (GLuint* t : {&d.atlas, &d.colorAtlas}) {
        glGenTextures(1, t);
        glBindTexture(GL_TEXTURE_2D, *t);
        // No mipmaps are uploaded, and GL's default minifying filter would leave the texture
        // incomplete.
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    }
    return true;
}

void UiRenderer::Draw(const UiDrawList& list, int width, int height) {
    Impl& d = *impl_;
    if (list.vertices().empty()) return;
    GlyphAtlas& atlas = GlyphAtlas::Get();
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, d.atlas);
    RenderStats::current().textureBinds += 2; // the glyph atlas and the colour one
    if (atlas.version() != d.atlasVersion) {
        // Rows of one-byte texels are tightly packed; the default alignment of 4 would misread
        // widths that are not a multiple of 4.
        glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, atlas.size(), atlas.size(), 0, GL_RED,
                     GL_UNSIGNED_BYTE, atlas.pixels().data());
        d.atlasVersion = atlas.version();
        d.Uploaded(d.atlasBytes, size_t(atlas.size()) * size_t(atlas.size()));
    }
    glActiveTexture(GL_TEXTURE1);
    glBindTexture(GL_TEXTURE_2D, d.colorAtlas);
    // While there are no colour pixels the stored version stays as it was, so a later Draw tries
    // again.
    if (atlas.colorVersion() != d.colorVersion && !atlas.colorPixels().empty()) {
        glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, GlyphAtlas::kColorSize, GlyphAtlas::kColorSize, 0,
                     GL_RGBA, GL_UNSIGNED_BYTE, atlas.colorPixels().data());
        d.colorVersion = atlas.colorVersion();
        d.Uploaded(d.colorBytes, size_t(GlyphAtlas::kColorSize) * GlyphAtlas::kColorSize * 4);
    }
    glActiveTexture(GL_TEXTURE0);
    glViewport(0, 0, width, height);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    // Alpha is blended apart from colour so that coverage builds up in the target: 0.5 over 0.5
    // gives 0.75.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    d.shader.Use();
    // The origin is the bottom left with y upwards, as in glScissor, so clip rectangles need no
    // flip.
    d.shader.Set("uProj", glm::ortho(0.f, float(width), 0.f, float(height), -1.f, 1.f));
    d.shader.Set("uAtlas", 0);
    d.shader.Set("uColorAtlas", 1);
    glBindVertexArray(d.vao);
    glBindBuffer(GL_ARRAY_BUFFER, d.vbo);
    const auto& v = list.vertices();
    const auto& clips = list.clips();
    const size_t quads = v.size() / 4;
    // One run of quads per clip span (the quads before the first are not cut).
    size_t span = 0, from = 0;
    // With 40 quads and spans starting at 10 and 25, the runs are 0 to 10, 10 to 25 and 25 to 40.
    // Spans starting at or before the current quad are passed over, so the last of several with
    // one start wins and each run holds at least one quad.
    while (from < quads) {
        while (span < clips.size() && clips[span].firstQuad <= from) ++span;
        const size_t to = span < clips.size() ? std::min(clips[span].firstQuad, quads) : quads;
        const UiDrawList::ClipSpan* cut =
            span > 0 && clips[span - 1].clipped ? &clips[span - 1] : nullptr;
        if (cut) {
            const UiRect& r = cut->rect;
            // Rounded outwards to whole pixels: x 10.4 with width 5.2 becomes 10 to 16. The size
            // is held at 0 or more because glScissor rejects negative ones.
            const GLint x0 = GLint(std::floor(r.x)), y0 = GLint(std::floor(r.y));
            glEnable(GL_SCISSOR_TEST);
            glScissor(x0, y0, std::max(0, GLint(std::ceil(r.x + r.w)) - x0),
                      std::max(0, GLint(std::ceil(r.y + r.h)) - y0));
        } else {
            glDisable(GL_SCISSOR_TEST);
        }
        // Each part is uploaded to the start of the buffer, so the same indices from 0 fit them
        // all. A run of 20000 quads draws as 16384 and then 3616.
        for (size_t first = from; first < to; first += kMaxQuads) {
            size_t n = std::min(kMaxQuads, to - first);
            glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(n * 4 * sizeof(UiDrawList::Vertex)),
                         &v[first * 4], GL_STREAM_DRAW);
            glDrawElements(GL_TRIANGLES, GLsizei(n * 6), GL_UNSIGNED_INT, nullptr);
            RenderStats::current().Count(long(n * 2), RenderStats::Pass::Ui);
        }
        from = to;
    }
    // The last run may have left the scissor on, which would also cut later clears and draws.
    glDisable(GL_SCISSOR_TEST);
    glBindVertexArray(0);
    glDisable(GL_BLEND);
}

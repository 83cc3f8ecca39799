/*
 * Init must succeed before Draw, which fills the window from vertex indices alone, with no vertex
 * buffer.
 */
#include "platform/window/PresentPass.h"
#include "platform/render/GlApi.h"

namespace {
// gl_VertexID 0, 1 and 2 give (-1, -1), (3, -1) and (-1, 3): one triangle that covers the whole of
// clip space.
const char* const kVertex = R"(
void main() {
    vec2 p = vec2(float((gl_VertexID & 1) * 4 - 1), float((gl_VertexID & 2) * 2 - 1));
    gl_Position = vec4(p, 0.0, 1.0);
}
)";
const char* const kFragment = R"(
uniform sampler2D uFrame;
out vec4 fragColor;
void main() {
    fragColor = texelFetch(uFrame, ivec2(gl_FragCoord.xy), 0);
}
)";
} // namespace

PresentPass::~PresentPass() {
    if (vao_) glDeleteVertexArrays(1, &vao_);
}

bool PresentPass::Init() {
    if (!shader_.Build("present", kVertex, kFragment)) return false;
    // A core profile draws nothing without a bound vertex array, even one with no attributes.
    glGenVertexArrays(1, &vao_);
    return true;
}

void PresentPass::Draw(unsigned texture, int width, int height) {
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, width, height);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_BLEND);
    glDisable(GL_CULL_FACE);
    shader_.Use();
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, texture);
    shader_.Set("uFrame", 0);
    glBindVertexArray(vao_);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    glBindVertexArray(0);
}

/*
 * Makes and frees the GL framebuffers that a 3D view and the shadow map are drawn into. Ensure
 * returns at once while the request matches what is held; otherwise it releases the old objects
 * and builds new ones, leaving the new framebuffer bound. Each build adds its estimated bytes to
 * GpuUploads, and Release takes the same number back.
 */
#include "platform/render/RenderTargets.h"
#include "platform/core/Log.h"
#include "platform/render/GlApi.h"
#include "platform/render/GpuUploads.h"

namespace {
// Colour and depth, four bytes a sample each.
size_t TargetBytes(int w, int h, int samples) {
    // Sample counts of 0 and 1 both count as one; 1920 by 1080 at 4 samples gives 66355200 bytes.
    return size_t(w) * size_t(h) * size_t(samples > 1 ? samples : 1) * 8;
}
} // namespace

void RenderTarget::Ensure(int width, int height, int msaa, bool asTexture) {
    if (fbo && w == width && h == height && samples == msaa && sampled == asTexture) return;
    // Has to come before the new size is stored: Release works out the bytes to take back from the
    // old w, h and samples.
    Release();
    w = width;
    h = height;
    samples = msaa;
    sampled = asTexture;
    GpuUploads::Add(TargetBytes(w, h, msaa));
    glGenFramebuffers(1, &fbo);
    glBindFramebuffer(GL_FRAMEBUFFER, fbo);
    if (asTexture) {
        glGenTextures(1, &texture);
        glBindTexture(GL_TEXTURE_2D, texture);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
        // Only level 0 exists, so the default mipmapped filter would leave the texture incomplete.
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, texture, 0);
    } else {
        glGenRenderbuffers(1, &color);
        glBindRenderbuffer(GL_RENDERBUFFER, color);
        glRenderbufferStorageMultisample(GL_RENDERBUFFER, msaa, GL_RGBA8, w, h);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, color);
    }
    glGenRenderbuffers(1, &depth);
    glBindRenderbuffer(GL_RENDERBUFFER, depth);
    glRenderbufferStorageMultisample(GL_RENDERBUFFER, msaa, GL_DEPTH_COMPONENT24, w, h);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depth);
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE)
        Log::Error("3D view framebuffer is incomplete");
}
void RenderTarget::Release() {
    if (fbo) GpuUploads::Remove(TargetBytes(w, h, samples));
    if (fbo) glDeleteFramebuffers(1, &fbo);
    if (color) glDeleteRenderbuffers(1, &color);
    if (depth) glDeleteRenderbuffers(1, &depth);
    if (texture) glDeleteTextures(1, &texture);
    // Zeroed names make a second Release do nothing and the next Ensure rebuild, even at an
    // unchanged size.
    fbo = color = depth = texture = 0;
}

void ShadowMap::Ensure(int s) {
    if (size == s) return;
    Release();
    size = s;
    GpuUploads::Add(size_t(s) * size_t(s) * 4);
    glGenTextures(1, &tex);
    glBindTexture(GL_TEXTURE_2D, tex);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, s, s, 0, GL_DEPTH_COMPONENT,
                 GL_UNSIGNED_INT, nullptr);
    // Compared in hardware with bilinear weights: each lookup is a 2x2 filter.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
    // A lookup gives 1 where the reference depth is at most the stored one, and 0 behind it.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glGenFramebuffers(1, &fbo);
    glBindFramebuffer(GL_FRAMEBUFFER, fbo);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, tex, 0);
    GLenum none = GL_NONE;
    // With no colour attachment, drawing and reading colour are turned off for this framebuffer.
    glDrawBuffers(1, &none);
    glReadBuffer(GL_NONE);
}
void ShadowMap::Release() {
    if (tex) GpuUploads::Remove(size_t(size) * size_t(size) * 4);
    if (fbo) glDeleteFramebuffers(1, &fbo);
    if (tex) glDeleteTextures(1, &tex);
    fbo = tex = 0;
    // Ensure compares size alone, so a stale value here would make it skip the rebuild.
    size = 0;
}

#pragma once

// Colour and depth targets at one size, optionally multisampled; the colour
// is a texture when a post pass reads it. Needs a current GL context.
struct RenderTarget {
    unsigned fbo = 0, color = 0, depth = 0, texture = 0;
    int w = 0, h = 0, samples = 0;
    bool sampled = false;
    // (Re)makes the targets when the size or kind changed.
    void Ensure(int width, int height, int msaa, bool asTexture);
    void Release();
};

// The sun's shadow map: a square depth texture compared in hardware.
struct ShadowMap {
    unsigned fbo = 0, tex = 0;
    int size = 0;
    void Ensure(int size);
    void Release();
};

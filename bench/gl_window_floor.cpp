// The memory any windowed GL program pays on this machine before it draws a
// thing: an SDL window with the game's kind of context (3.3 core, else GLES
// 3.0) at 1280x720, cleared and shown for a few frames. bench/report.sh reads
// its peak resident memory beside the windowed City's, to split the driver's
// share from the game's. Runs as a plain program: `bench_gl_window_floor`.
#include <SDL2/SDL.h>
#include <cstdio>

namespace {
using ClearColor = void (*)(float, float, float, float);
using Clear = void (*)(unsigned);
constexpr unsigned kColorBufferBit = 0x4000;

SDL_GLContext MakeContext(SDL_Window* w) {
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    if (SDL_GLContext c = SDL_GL_CreateContext(w)) return c;
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    return SDL_GL_CreateContext(w);
}
} // namespace

int main() {
    if (SDL_Init(SDL_INIT_VIDEO) != 0) {
        std::fprintf(stderr, "gl_window_floor: %s\n", SDL_GetError());
        return 1;
    }
    SDL_Window* w = SDL_CreateWindow("floor", SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED,
                                     1280, 720, SDL_WINDOW_OPENGL);
    SDL_GLContext c = w ? MakeContext(w) : nullptr;
    if (!c) {
        std::fprintf(stderr, "gl_window_floor: %s\n", SDL_GetError());
        SDL_Quit();
        return 1;
    }
    auto clearColor = reinterpret_cast<ClearColor>(SDL_GL_GetProcAddress("glClearColor"));
    auto clear = reinterpret_cast<Clear>(SDL_GL_GetProcAddress("glClear"));
    for (int i = 0; i < 10; ++i) {
        clearColor(0.1f, 0.2f, 0.3f, 1.f);
        clear(kColorBufferBit);
        SDL_GL_SwapWindow(w);
    }
    SDL_GL_DeleteContext(c);
    SDL_DestroyWindow(w);
    SDL_Quit();
    return 0;
}

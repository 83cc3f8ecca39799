/*
 * Turns the run's options into a window and a sound mixer; a headless run gets no window and the
 * null mixer.
 */
#include "app/FrontEndFactory.h"
#include "platform/audio/OpenAlMixer.h"
#include "platform/window/Window.h"

std::unique_ptr<FrontEnd> MakeFrontEnd(const GameOptions& o) {
    if (o.headless) return nullptr;
    WindowOptions w;
    w.width = o.windowWidth;
    w.height = o.windowHeight;
    w.fullscreen = o.fullscreen;
    w.gl = o.gl;
    return CreateSdlFrontEnd(w);
}

std::unique_ptr<AudioMixer> MakeMixer(bool headless) {
    if (headless) return std::make_unique<NullMixer>();
    // An empty result falls through to the null mixer, so callers always receive a mixer.
    if (auto m = OpenAlMixer::Create(OpenAlMixer::Output::System)) return m;
    return std::make_unique<NullMixer>();
}

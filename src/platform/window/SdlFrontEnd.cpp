/*
 * Runs the game's window on SDL2 and OpenGL: Open makes the window and context, then the caller
 * polls, renders and asks for the frame time in a loop. PollEvents turns SDL events and device
 * readings into Input, TouchTracker and AppLifecycle calls. Render draws the 3D view and then the
 * interface into one composite texture and copies that to the window, so SaveScreenshot can read
 * the same picture later. Pointer positions are in drawable pixels with y upwards. The time
 * FrameDelta measures feeds the next Render's view scale and overlay.
 */
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/core/StartupTrace.h"
#include "platform/input/Input.h"
#include "platform/input/TouchTracker.h"
#include "platform/render/FrameGovernor.h"
#include "platform/render/GlApi.h"
#include "platform/render/RenderRegistry.h"
#include "platform/render/RenderStats.h"
#include "platform/render/Renderer.h"
#include "platform/render/SceneRenderer.h"
#include "platform/render/UiRenderer.h"
#include "platform/services/AdService.h"
#include "platform/services/AppLifecycle.h"
#include "platform/services/Application.h"
#include "platform/ui/DevOverlay.h"
#include "platform/ui/GlyphAtlas.h"
#include "platform/ui/StatusNotice.h"
#include "platform/ui/UiDrawList.h"
#include "platform/ui/UiEventSystem.h"
#include "platform/window/GlDriverPin.h"
#include "platform/window/PresentPass.h"
#include "platform/window/SdlKeys.h"
#include "platform/window/Window.h"
#include <SDL.h>
#include <cstdlib>
#include <stb_image_write.h>

namespace {
bool HasDisplay() {
    const char* x = std::getenv("DISPLAY");
    const char* w = std::getenv("WAYLAND_DISPLAY");
    // A variable that is set but empty counts as no display.
    return (x && *x) || (w && *w);
}

SDL_GLContext MakeEsContext(SDL_Window* w) {
    // SDL keeps these attributes between calls, so all three are set again: after a failed 3.3
    // core attempt the second try would otherwise ask for the same context.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    return SDL_GL_CreateContext(w);
}

// Desktop: a 3.3 core context, else GLES 3.0. Es30: GLES 3.0 or nothing.
SDL_GLContext MakeContext(SDL_Window* w, GlProfile profile) {
#ifdef BUSGAME_GLES_ONLY
    profile = GlProfile::Es30; // a mobile build has no desktop GL
#endif
    if (profile == GlProfile::Es30) return MakeEsContext(w);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    if (SDL_GLContext c = SDL_GL_CreateContext(w)) return c;
    // The reason is read before the second attempt, which can replace SDL's error text.
    Log::Warning(std::string("no OpenGL 3.3 core context (") + SDL_GetError() +
                 "); trying OpenGL ES 3.0");
    return MakeEsContext(w);
}

std::string GlString(GLenum name) {
    const GLubyte* s = glGetString(name);
    // The fallback matters: building a std::string from a null pointer is undefined.
    return s ? reinterpret_cast<const char*>(s) : "?";
}

float Deadzone(Sint16 raw, float dz = 0.15f) {
    // The raw range is lopsided: -32768 / 32767 lies just below -1.
    float v = std::max(-1.f, float(raw) / 32767.f);
    if (std::abs(v) < dz) return 0.f;
    return (v - Mathf::Sign(v) * dz) / (1.f - dz);
}

// Owns the window, the context and the devices. An Open that fails midway leaves the members it
// reached set, and the destructor releases just those.
class SdlFrontEnd : public FrontEnd {
public:
    ~SdlFrontEnd() override;
    bool Open(const WindowOptions& o);
    bool PollEvents() override;
    void Render(Scene& scene) override;
    float FrameDelta() override;
    bool SaveScreenshot(const std::string& path) override;

private:
    void EnsureComposite();
    void StartDevices();
    void HandleWindowEvent(const SDL_WindowEvent& e);
    void HandleKey(const SDL_KeyboardEvent& e);
    void ReadDevices();
    Vector2 MousePixels(int x, int y) const;
    float GovernedScale();

    SDL_Window* window_ = nullptr;
    SDL_GLContext context_ = nullptr;
    SDL_GameController* pad_ = nullptr;
    SDL_Sensor* accel_ = nullptr;
    // Freed before the GL context goes.
    std::unique_ptr<SceneRenderer> scene3d_ = std::make_unique<SceneRenderer>();
    std::unique_ptr<UiRenderer> ui_ = std::make_unique<UiRenderer>();
    std::unique_ptr<PresentPass> present_ = std::make_unique<PresentPass>();
    UiDrawList list_;
    TouchTracker touches_;
    GLuint compositeFbo_ = 0, compositeTex_ = 0;
    // width_ and height_ are the window's drawable pixels; compW_ and compH_ are the size the
    // texture was last allocated at.
    int width_ = 0, height_ = 0, compW_ = 0, compH_ = 0;
    int scene3dState_ = 0; // 0 not built yet, 1 ready, -1 its shaders failed
    // Tried stays set after a failure, so the start isn't repeated on each poll; started tells the
    // destructor what to quit.
    bool devicesTried_ = false, devicesStarted_ = false;
    // rendered_ means the composite holds a finished frame; allocating it anew clears the flag.
    bool overlay_ = false, fullscreen_ = false, textInput_ = false, rendered_ = false,
         offscreen_ = false;
    Uint64 lastCounter_ = 0;
    // Both begin at 1/60 s, so a Render before the first FrameDelta has a plausible time to work
    // with.
    float lastDelta_ = 1.f / 60.f, smoothedDelta_ = 1.f / 60.f;
    FrameGovernor governor_;
    int governedAt_ = 0; // the frame rate the governor was set to hold
};

SdlFrontEnd::~SdlFrontEnd() {
    if (context_) {
        if (compositeFbo_) glDeleteFramebuffers(1, &compositeFbo_);
        if (compositeTex_) glDeleteTextures(1, &compositeTex_);
    }
    if (pad_) SDL_GameControllerClose(pad_);
    if (accel_) SDL_SensorClose(accel_);
    // Reset by hand, since members are destroyed after this body has run, when the context their
    // GL objects belong to would already be gone.
    scene3d_.reset();
    ui_.reset();
    present_.reset();
    if (context_) SDL_GL_DeleteContext(context_);
    if (window_) SDL_DestroyWindow(window_);
    // SDL counts the starts of each subsystem, so the gamepad and sensor ones are quit only if
    // StartDevices got them running.
    SDL_QuitSubSystem(SDL_INIT_VIDEO |
                      (devicesStarted_ ? SDL_INIT_GAMECONTROLLER | SDL_INIT_SENSOR : 0u));
}

bool SdlFrontEnd::Open(const WindowOptions& o) {
    bool offscreen = o.forceOffscreen || !HasDisplay();
    // SDL picks its video driver while the subsystem starts, so the hints have to be set before
    // that.
    if (offscreen) SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
    // GLES on X11 goes through EGL, as on a phone (GLX would also offer it).
    if (o.gl == GlProfile::Es30) SDL_SetHint(SDL_HINT_VIDEO_X11_FORCE_EGL, "1");
    // With SDL's made-up mouse events on, one finger would arrive both as a finger and as the
    // mouse, and count twice in touches_.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    // Going to the background arrives as events in the loop, on this thread.
    SDL_SetHint(SDL_HINT_ANDROID_BLOCK_ON_PAUSE, "0");
    // The same the other way round: the mouse already enters touches_ under its own id.
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        Log::Error(std::string("cannot start the video system: ") + SDL_GetError());
        return false;
    }
    StartupTrace::Mark("video system started");
    // The framebuffer's format is settled when the window is made, so these come before it.
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    // With high DPI allowed, the drawable can have more pixels than the window has units;
    // EnsureComposite and MousePixels account for the difference.
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    if (o.fullscreen && !offscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    window_ = SDL_CreateWindow("Bus Driver", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                               std::max(o.width, 64), std::max(o.height, 64), flags);
    if (!window_) {
        Log::Error(std::string("cannot open a window: ") + SDL_GetError());
        return false;
    }
    StartupTrace::Mark("window made");
    context_ = MakeContext(window_, o.gl);
    StartupTrace::Mark("GL context made");
    if (!context_) {
        Log::Error(std::string("cannot create an OpenGL ") +
                   (o.gl == GlProfile::Es30 ? "ES 3.0 " : "") + "context: " + SDL_GetError());
        return false;
    }
    SDL_GL_MakeCurrent(window_, context_);
    PinGlDriverLibraries();
    // Offscreen there is no display refresh to wait for, so vsync is off there even when asked
    // for.
    SDL_GL_SetSwapInterval(o.vsync && !offscreen ? 1 : 0);
    fullscreen_ = o.fullscreen && !offscreen;
    offscreen_ = offscreen;
    // The 3D view's shaders wait for the first scene with a camera: the
    // splash shows without them.
    if (!ui_->Init() || !present_->Init()) return false;
    Log::Info(std::string("front end: ") + SDL_GetCurrentVideoDriver() + " video, " +
              GlString(GL_VERSION) + ", " + GlString(GL_RENDERER) + ", shaders " +
              GlString(GL_SHADING_LANGUAGE_VERSION));
    // Starts the clock here; from a counter of 0 the first FrameDelta would be as long as the
    // timer has been running.
    lastCounter_ = SDL_GetPerformanceCounter();
    EnsureComposite();
    return true;
}

// Gamepads and the accelerometer start after the first frame: the splash
// needs neither, and pads already plugged in arrive as "added" events then.
void SdlFrontEnd::StartDevices() {
    if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER | SDL_INIT_SENSOR) != 0) {
        devicesTried_ = true;
        Log::Info(std::string("no gamepad or sensor support: ") + SDL_GetError());
        return;
    }
    devicesStarted_ = devicesTried_ = true;
    // The first accelerometer found is used; without one accel_ stays null and ReadDevices skips
    // it.
    for (int i = 0; i < SDL_NumSensors(); ++i)
        if (SDL_SensorGetDeviceType(i) == SDL_SENSOR_ACCEL) {
            accel_ = SDL_SensorOpen(i);
            break;
        }
}

// Publishes the drawable size in Screen and fits the composite texture to it. Size events and each
// Render call it, so a change is picked up before drawing even if its event hasn't been handled
// yet.
void SdlFrontEnd::EnsureComposite() {
    int w = 0, h = 0;
    SDL_GL_GetDrawableSize(window_, &w, &h);
    // A size of 0 becomes 1, which keeps the texture valid and the divisions by width or height
    // defined.
    width_ = std::max(w, 1);
    height_ = std::max(h, 1);
    Screen::width = width_;
    Screen::height = height_;
    // The usual case: same size, so the texture and the picture in it stay.
    if (compositeFbo_ && compW_ == width_ && compH_ == height_) return;
    if (!compositeFbo_) {
        glGenFramebuffers(1, &compositeFbo_);
        glGenTextures(1, &compositeTex_);
    }
    glBindTexture(GL_TEXTURE_2D, compositeTex_);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width_, height_, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                 nullptr);
    // The default minifying filter expects mipmaps; without them the texture would be incomplete
    // and couldn't be sampled.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glBindFramebuffer(GL_FRAMEBUFFER, compositeFbo_);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, compositeTex_, 0);
    compW_ = width_;
    compH_ = height_;
    // The new storage holds no picture yet, so SaveScreenshot refuses until the next Render has
    // finished.
    rendered_ = false;
}

// Scales window units to drawable pixels and turns y upwards. In a 1280x720 window with a
// 2560x1440 drawable, (100, 50) becomes (200, 1440 - 100) = (200, 1340).
Vector2 SdlFrontEnd::MousePixels(int x, int y) const {
    int ww = 1, wh = 1;
    SDL_GetWindowSize(window_, &ww, &wh);
    float sx = float(width_) / float(std::max(ww, 1)), sy = float(height_) / float(std::max(wh, 1));
    return {float(x) * sx, float(height_) - float(y) * sy};
}

void SdlFrontEnd::HandleWindowEvent(const SDL_WindowEvent& e) {
    switch (e.event) {
    // SDL sends this for changes made by the program too, such as F11's switch to full screen.
    case SDL_WINDOWEVENT_SIZE_CHANGED:
        EnsureComposite();
        break;
    case SDL_WINDOWEVENT_FOCUS_GAINED:
        AppLifecycle::Raise(AppEvent::FocusGained);
        break;
    case SDL_WINDOWEVENT_FOCUS_LOST:
        // The release may go to another window from now on, so pointers that are down are not left
        // waiting for it.
        touches_.CancelAll();
        AppLifecycle::Raise(AppEvent::FocusLost);
        break;
    // A minimised window is the desktop's background.
    case SDL_WINDOWEVENT_MINIMIZED:
        AppLifecycle::Raise(AppEvent::EnterBackground);
        break;
    // Both also come without a minimise before them, for instance when a maximised window is
    // restored, so Raise can get EnterForeground while already in the foreground.
    case SDL_WINDOWEVENT_RESTORED:
    case SDL_WINDOWEVENT_MAXIMIZED:
        AppLifecycle::Raise(AppEvent::EnterForeground);
        break;
    default:
        break;
    }
}

void SdlFrontEnd::HandleKey(const SDL_KeyboardEvent& e) {
    bool down = e.type == SDL_KEYDOWN;
    std::string name = SdlKeys::Name(int(e.keysym.sym));
    // Repeats are left out, or holding the key would keep switching back and forth. F11 and F3
    // still reach Input below like other keys.
    if (down && !e.repeat && name == "F11") {
        fullscreen_ = !fullscreen_;
        SDL_SetWindowFullscreen(window_, fullscreen_ ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
    }
    if (down && !e.repeat && name == "F3") overlay_ = !overlay_;
    if (!name.empty() && !e.repeat) Input::SetKey(name, down);
    // Held editing keys repeat in text fields.
    if (down && e.repeat &&
        (name == "Backspace" || name == "Delete" || name == "Left" || name == "Right")) {
        // Release first, then press, so the repeat can count as a new press and the key still ends
        // up down.
        Input::SetKey(name, false);
        Input::SetKey(name, true);
    }
}

// Runs after the event loop, so a pad opened in this poll is read at once. While a pad is open it
// overwrites the three axes on each poll; without one they keep what other code, such as the demo
// driver, has set.
void SdlFrontEnd::ReadDevices() {
    if (pad_) {
        Input::SetAxis("Steer",
                       Deadzone(SDL_GameControllerGetAxis(pad_, SDL_CONTROLLER_AXIS_LEFTX)));
        Input::SetAxis(
            "Throttle",
            Deadzone(SDL_GameControllerGetAxis(pad_, SDL_CONTROLLER_AXIS_TRIGGERRIGHT), 0.05f));
        Input::SetAxis(
            "Brake",
            Deadzone(SDL_GameControllerGetAxis(pad_, SDL_CONTROLLER_AXIS_TRIGGERLEFT), 0.05f));
    }
    if (accel_) {
        // A failed read changes nothing: Input keeps the acceleration it had.
        float v[3] = {0, 0, 0};
        // Device gravity in m/s^2 -> units of g, (0, 0, -1) lying face up.
        if (SDL_SensorGetData(accel_, v, 3) == 0)
            Input::SetAcceleration(Vector3(v[0], v[1], v[2]) / -SDL_STANDARD_GRAVITY);
    }
}

bool SdlFrontEnd::PollEvents() {
    if (rendered_ && !devicesTried_) StartDevices();
    // The game asks for a screen that never dims while it runs.
    bool wantAwake = Screen::sleepTimeout == NeverSleep;
    // True when the wish and SDL's state differ, so SDL is called on a change only.
    if (wantAwake != (SDL_IsScreenSaverEnabled() == SDL_FALSE)) {
        if (wantAwake)
            SDL_DisableScreenSaver();
        else
            SDL_EnableScreenSaver();
    }
    // In the background nothing is drawn: sleep until an event, up to 0.1 s.
    if (AppLifecycle::inBackground()) SDL_WaitEventTimeout(nullptr, 100);
    // The wait above passes null, which leaves the event in the queue for this loop. A quit
    // doesn't end the loop either: events queued behind it are still handled before false is
    // returned.
    bool keepRunning = true;
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        switch (e.type) {
        case SDL_QUIT:
            keepRunning = false;
            break;
        case SDL_WINDOWEVENT:
            HandleWindowEvent(e.window);
            break;
        // The phone's life cycle (SDL does not block the loop while paused).
        case SDL_APP_WILLENTERBACKGROUND:
            touches_.CancelAll();
            AppLifecycle::Raise(AppEvent::EnterBackground);
            break;
        case SDL_APP_DIDENTERFOREGROUND:
            AppLifecycle::Raise(AppEvent::EnterForeground);
            break;
        case SDL_APP_LOWMEMORY:
            AppLifecycle::Raise(AppEvent::LowMemory);
            break;
        case SDL_APP_TERMINATING:
            AppLifecycle::Raise(AppEvent::Terminating);
            keepRunning = false;
            break;
        case SDL_KEYDOWN:
        case SDL_KEYUP:
            HandleKey(e.key);
            break;
        case SDL_TEXTINPUT:
            Input::AddText(e.text.text);
            break;
        case SDL_MOUSEMOTION:
            // Drops mouse events SDL made from a finger; the finger events below cover those.
            if (e.motion.which == SDL_TOUCH_MOUSEID) break;
            Input::SetMousePosition(MousePixels(e.motion.x, e.motion.y));
            // Sent with no button held as well, so the mouse's id can move without a Down before
            // it.
            touches_.Move(TouchTracker::kMouse, MousePixels(e.motion.x, e.motion.y));
            break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            if (e.button.which == SDL_TOUCH_MOUSEID) break;
            bool down = e.type == SDL_MOUSEBUTTONDOWN;
            // Left is 0 and right is 1; the middle button and any side buttons share 2.
            int b = e.button.button == SDL_BUTTON_LEFT    ? 0
                    : e.button.button == SDL_BUTTON_RIGHT ? 1
                                                          : 2;
            Vector2 p = MousePixels(e.button.x, e.button.y);
            Input::SetMousePosition(p);
            Input::SetMouseButton(b, down);
            // Only the left button acts as a touch; the others reach Input alone.
            if (b == 0) {
                if (down)
                    touches_.Down(TouchTracker::kMouse, p);
                else
                    touches_.Up(TouchTracker::kMouse, p);
            }
            break;
        }
        case SDL_MOUSEWHEEL:
            Input::AddScroll({e.wheel.preciseX, e.wheel.preciseY});
            break;
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            // Finger positions are fractions of the window with y downwards: (0.25, 0.1) on a
            // 1000x2000 drawable becomes (250, 0.9 * 2000) = (250, 1800).
            Vector2 p(e.tfinger.x * float(width_), (1.f - e.tfinger.y) * float(height_));
            // Clears the sign bit, so a finger's id is never negative, and its Down, Move and Up
            // still share one id.
            int64_t id = int64_t(e.tfinger.fingerId) & 0x7fffffffffffffffLL;
            if (e.type == SDL_FINGERDOWN)
                touches_.Down(id, p);
            else if (e.type == SDL_FINGERMOTION)
                touches_.Move(id, p);
            else
                touches_.Up(id, p);
            break;
        }
        case SDL_CONTROLLERDEVICEADDED:
            // One pad at a time: others are ignored while it is open. `which` is a device index
            // here but an instance id in the removal event, hence the lookup there.
            if (!pad_) pad_ = SDL_GameControllerOpen(e.cdevice.which);
            break;
        case SDL_CONTROLLERDEVICEREMOVED:
            if (pad_ && SDL_GameControllerFromInstanceID(e.cdevice.which) == pad_) {
                SDL_GameControllerClose(pad_);
                pad_ = nullptr;
                // ReadDevices stops writing the axes once pad_ is null, so a throttle held while
                // the pad was unplugged would otherwise stay on.
                for (const char* axis : {"Steer", "Throttle", "Brake"}) Input::SetAxis(axis, 0.f);
            }
            break;
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP: {
            std::string name = SdlKeys::PadButton(e.cbutton.button);
            if (!name.empty()) Input::SetKey(name, e.type == SDL_CONTROLLERBUTTONDOWN);
            break;
        }
        default:
            break;
        }
    }
    ReadDevices();
    // The engine turns the touches into widget events after this poll; the
    // keyboard's text input follows the field that has the focus.
    if (Engine::Exists())
        if (Scene* s = Engine::Get().activeScene()) {
            bool want = UiEventSystem::For(*s).wantsTextInput();
            // Called on a change only: on a phone, starting text input also brings up the
            // on-screen keyboard.
            if (want != textInput_) {
                want ? SDL_StartTextInput() : SDL_StopTextInput();
                textInput_ = want;
            }
        }
    return keepRunning;
}

void SdlFrontEnd::Render(Scene& scene) {
    if (AppLifecycle::inBackground()) return; // no surface to draw on
    EnsureComposite();
    // One glyph an earlier frame drew quickly gets its exact outline distance
    // (one a frame, the same on every machine); the first frame has none.
    GlyphAtlas::Get().RefineGlyphs(1);
    Vector2 screen{float(width_), float(height_)};
    // Tried once: the state goes from 0 to 1 or -1 and never back, so failing shaders are neither
    // rebuilt nor logged again on later frames.
    if (scene3dState_ == 0 && !RenderRegistry::Of(&scene)->cameras().empty()) {
        scene3dState_ = scene3d_->Init() ? 1 : -1;
        if (scene3dState_ < 0) Log::Error("the 3D view's shaders do not build; it stays black");
    }
    if (scene3dState_ > 0) {
        scene3d_->SetViewScale(GovernedScale());
        scene3d_->Render(scene, compositeFbo_, width_, height_);
    } else {
        // With no 3D view nothing else clears the composite, and the last frame's interface would
        // remain under the new one.
        glBindFramebuffer(GL_FRAMEBUFFER, compositeFbo_);
        glViewport(0, 0, width_, height_);
        glClearColor(0, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    }
    // Filled anew for each frame, the scene's interface first and the developer overlay last.
    list_.Clear();
    BuildSceneUi(scene, screen, list_);
    StatusNotice::Draw(list_, screen, AdService::Get().TopBannerHeight(screen));
    AdService::Get().Draw(scene, screen, list_);
    if (overlay_)
        DevOverlay::Draw(list_, screen, lastDelta_, 1.f / std::max(smoothedDelta_, 1e-4f),
                         RenderStats::last());
    // Bound again because the calls above may have left another framebuffer bound. The interface
    // goes into the composite, not the window, so screenshots include it.
    glBindFramebuffer(GL_FRAMEBUFFER, compositeFbo_);
    ui_->Draw(list_, width_, height_);
    present_->Draw(compositeTex_, width_, height_);
    // After the swap the window's back buffer is undefined, while the composite keeps the picture
    // for SaveScreenshot.
    SDL_GL_SwapWindow(window_);
    if (!rendered_) StartupTrace::Mark("first frame swapped");
    RenderStats::EndFrame();
    rendered_ = true;
}

// The 3D view's scale from the governor, fed the last frame's time, while a
// frame rate is to be held; else the full view.
float SdlFrontEnd::GovernedScale() {
    const int fps = QualitySettings::governedFrameRate;
    if (fps <= 0) return 1.f;
    // A new rate starts a fresh governor. Turning the rate off leaves it alone, so going back to
    // the same rate carries on where it stopped.
    if (fps != governedAt_) {
        governor_ = FrameGovernor(float(fps));
        governedAt_ = fps;
    }
    // Takes the measured time even offscreen, where the game itself is told 1/60 s.
    return governor_.Next(lastDelta_);
}

// Seconds since `last`, which moves on to now. The ticks are subtracted as integers first, since a
// float can't hold a large counter exactly; at 1,000,000,000 ticks a second, 16,666,667 ticks give
// 0.0167.
float FrameDeltaOf(Uint64& last) {
    Uint64 now = SDL_GetPerformanceCounter();
    float d = float(double(now - last) / double(SDL_GetPerformanceFrequency()));
    last = now;
    return std::max(d, 0.f);
}

float SdlFrontEnd::FrameDelta() {
    lastDelta_ = FrameDeltaOf(lastCounter_);
    // One slow frame moves the overlay's rate only a little: from 16.7 ms, a 50 ms frame gives
    // 16.7 + 0.1 * 33.3 = 20 ms, shown as 50 frames a second and not 20.
    smoothedDelta_ = Mathf::Lerp(smoothedDelta_, lastDelta_, 0.1f);
    // Offscreen nobody watches the clock: frames are 1/60 s each, so a run of
    // N frames shows the same moment every time (screenshots, CI).
    return offscreen_ ? 1.f / 60.f : lastDelta_;
}

bool SdlFrontEnd::SaveScreenshot(const std::string& path) {
    if (!rendered_) {
        Log::Error("screenshot " + path + ": nothing has been rendered yet");
        return false;
    }
    // Widened to size_t before multiplying, so a large frame can't overflow int.
    std::vector<unsigned char> px(size_t(width_) * size_t(height_) * 4);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, compositeFbo_);
    // Rows are packed without padding, as the stride of width_ * 4 given to the PNG writer
    // expects.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width_, height_, GL_RGBA, GL_UNSIGNED_BYTE, px.data());
    for (size_t i = 3; i < px.size(); i += 4) px[i] = 255; // the picture is opaque
    // GL returns the bottom row first and PNG stores the top row first. The setting is global to
    // stb_image_write.
    stbi_flip_vertically_on_write(1);
    bool ok = stbi_write_png(path.c_str(), width_, height_, 4, px.data(), width_ * 4) != 0;
    if (ok)
        Log::Info("screenshot written: " + path);
    else
        Log::Error("cannot write screenshot " + path);
    return ok;
}
} // namespace

std::unique_ptr<FrontEnd> CreateSdlFrontEnd(const WindowOptions& options) {
    auto fe = std::make_unique<SdlFrontEnd>();
    // On failure `fe` is destroyed on return, and its destructor closes whatever Open had made.
    if (!fe->Open(options)) {
        Log::Error("no window front end; continuing is up to the caller");
        return nullptr;
    }
    return fe;
}

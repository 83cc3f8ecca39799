// The tester script's actions: taps, holds, drags, keys, fingers, the wheel,
// waits and screenshots.
#include "app/TesterScript.h"
#include "platform/core/Engine.h"
#include "platform/core/FrontEnd.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/input/Input.h"
#include "platform/services/Application.h"
#include "platform/ui/PointerActions.h"

namespace {
// Why a wait for PATH to become active failed.
std::string NotActive(const std::string& path, const GameObject* g) {
    return g ? "'" + path + "' did not become active" : "no object at '" + path + "'";
}
} // namespace

// A null object has already failed the command inside Object, so the step just reports itself
// done.
bool TesterScript::Tap(const Command& c) {
    GameObject* g = Object(c, 1);
    return !g || Acted(c, PointerActions::Tap(g));
}

bool TesterScript::Hold(const Command& c) {
    double s = 0;
    if (!Number(c, 2, &s)) return true;
    // The object is looked up again on every call, so one that disappears during the hold fails
    // the command instead of leaving a stale pointer.
    GameObject* g = Object(c, 1);
    if (!g) return true;
    // started_ is still false only on the first call, because Elapsed sets it below. Testing it
    // before Elapsed is what makes the press happen once; a press that fails never starts the
    // timer.
    if (!started_) {
        if (std::string why = PointerActions::Press(g); !why.empty()) return Acted(c, why);
    }
    if (!Elapsed(s, true)) return false;
    return Acted(c, PointerActions::Release(g));
}

bool TesterScript::Drag(const Command& c) {
    double dx = 0, dy = 0;
    if (!Number(c, 2, &dx) || !Number(c, 3, &dy)) return true;
    GameObject* g = Object(c, 1);
    return !g || Acted(c, PointerActions::Drag(g, float(dx), float(dy)));
}

bool TesterScript::Key(const Command& c) {
    Input::SetKey(c.words[1], true);
    // Queued for release at the start of the next Tick.
    keysToRelease_.push_back(c.words[1]);
    return true;
}

// touch ID down|move|up X Y: finger ID (the script's own numbering) at X, Y
// screen pixels from the top-left corner, as in a screenshot. The touches
// reach the widgets and the game in this frame, like a real finger's.
bool TesterScript::Touch(const Command& c) {
    double id = 0, x = 0, y = 0;
    if (!Number(c, 1, &id) || !Number(c, 3, &x) || !Number(c, 4, &y)) return true;
    // The range is tested before the cast, as converting a double too large for int64_t is
    // undefined. A fraction such as 1.5 becomes 1, no longer equals the original and is refused.
    if (id < 0 || id > 1e6 || id != double(int64_t(id))) {
        Fail(c, "the finger id must be a whole number from 0");
        return true;
    }
    const auto finger = int64_t(id);
    const std::string& phase = c.words[2];
    // The script measures y down from the top and the tracker gets it measured up from the bottom:
    // with a height of 1080, y = 100 becomes 980.
    const Vector2 at{float(x), float(Screen::height) - float(y)};
    // fingersDown_ must change together with fingers_, since it alone decides whether a phase is
    // allowed for this id.
    const bool isDown = fingersDown_.count(finger) > 0;
    if (phase == "down") {
        if (isDown) return Acted(c, "finger " + c.words[1] + " is already down");
        fingers_.Down(finger, at);
        fingersDown_.insert(finger);
    } else if (phase == "move" || phase == "up") {
        if (!isDown) return Acted(c, "finger " + c.words[1] + " is not down");
        if (phase == "move") {
            fingers_.Move(finger, at);
        } else {
            fingers_.Up(finger, at);
            // Once erased, the id can go down again later in the script.
            fingersDown_.erase(finger);
        }
    } else {
        Fail(c, "the phase must be down, move or up, not '" + phase + "'");
    }
    return true;
}

bool TesterScript::Wheel(const Command& c) {
    double dy = 0;
    if (Number(c, 1, &dy)) Input::AddScroll({0.f, float(dy)});
    return true;
}

// wait (game time) and wait-real.
bool TesterScript::Wait(const Command& c) {
    double s = 0;
    if (!Number(c, 1, &s)) return true;
    return Elapsed(s, c.words[0] == "wait-real");
}

bool TesterScript::WaitUntilActive(const Command& c) {
    double s = 0;
    if (!Number(c, 2, &s)) return true;
    bool timedOut = Elapsed(s, true);
    GameObject* g = PointerActions::FindPath(c.words[1]);
    if (g && g->activeInHierarchy()) return true;
    if (!timedOut) return false;
    Fail(c, NotActive(c.words[1], g));
    return true;
}

// fast-forward SECONDS and fast-forward-until-active PATH TIMEOUT: as wait and
// wait-until-active, but the frames in between are not drawn, so the game runs
// ahead at the simulation's speed in the frames a headless run would take.
// The frame where it stops is drawn, so a screenshot after it shows that
// moment.
bool TesterScript::FastForward(const Command& c) {
    const bool untilActive = c.words[0] == "fast-forward-until-active";
    // While it runs, a scene load also waits for its worker, as in a headless
    // run, so the frames it takes do not depend on the machine's speed.
    auto draw = [this](bool on) {
        if (Engine::Exists() && fastForwarding_ == on) {
            Engine& e = Engine::Get();
            e.drawFrames = on;
            if (!on) loadsWereDeterministic_ = e.deterministicLoads;
            e.deterministicLoads = on ? loadsWereDeterministic_ : true;
        }
        fastForwarding_ = !on;
    };
    if (fastForwardEnding_) {
        fastForwardEnding_ = false;
        return true;
    }
    double s = 0;
    if (!Number(c, untilActive ? 2 : 1, &s)) return true;
    const bool timedOut = Elapsed(s, untilActive);
    GameObject* g = untilActive ? PointerActions::FindPath(c.words[1]) : nullptr;
    if (untilActive ? g && g->activeInHierarchy() : timedOut) {
        draw(true);
        fastForwardEnding_ = true;
        return false;
    }
    if (!timedOut) {
        draw(false);
        return false;
    }
    draw(true);
    Fail(c, NotActive(c.words[1], g));
    return true;
}

bool TesterScript::Screenshot(const Command& c) {
    // Without a front end the command is skipped with a warning and the script goes on, so the
    // same script also runs without a window.
    if (!frontEnd_)
        Log::Warning("screenshot " + c.words[1] + " skipped: no window in this run");
    else if (!frontEnd_->SaveScreenshot(c.words[1]))
        Fail(c, "could not write the screenshot");
    return true;
}

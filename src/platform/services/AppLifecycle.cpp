#include "platform/services/AppLifecycle.h"
#include "platform/core/Log.h"
#include <algorithm>
#include <string>
#include <utility>
#include <vector>

namespace {
struct State {
    std::vector<std::pair<int, AppLifecycle::Handler>> handlers;
    int nextId = 1;
    bool focused = true, background = false;
};
State& S() {
    static State s;
    return s;
}

// Sets `flag` to `now`; false when it already was.
bool Set(bool& flag, bool now) {
    if (flag == now) return false;
    flag = now;
    return true;
}

// False when the event repeats the state the app is already in.
bool Changes(AppEvent e) {
    State& s = S();
    switch (e) {
    case AppEvent::FocusLost:
        return Set(s.focused, false);
    case AppEvent::FocusGained:
        return Set(s.focused, true);
    case AppEvent::EnterBackground:
        return Set(s.background, true);
    case AppEvent::EnterForeground:
        return Set(s.background, false);
    default:
        return true;
    }
}

const char* Name(AppEvent e) {
    switch (e) {
    case AppEvent::FocusLost:
        return "focus lost";
    case AppEvent::FocusGained:
        return "focus gained";
    case AppEvent::EnterBackground:
        return "to the background";
    case AppEvent::EnterForeground:
        return "back to the foreground";
    case AppEvent::LowMemory:
        return "low memory";
    case AppEvent::Terminating:
        return "terminating";
    }
    return "?";
}
} // namespace

int AppLifecycle::Subscribe(Handler handler) {
    int id = S().nextId++;
    S().handlers.emplace_back(id, std::move(handler));
    return id;
}

void AppLifecycle::Unsubscribe(int id) {
    auto& h = S().handlers;
    std::erase_if(h, [id](const auto& p) { return p.first == id; });
}

void AppLifecycle::Raise(AppEvent event) {
    if (!Changes(event)) return;
    Log::Info(std::string("app: ") + Name(event));
    // A snapshot: handlers may subscribe or unsubscribe; one that was removed
    // by an earlier handler of this event is not called.
    auto snapshot = S().handlers;
    for (auto& [id, fn] : snapshot) {
        auto& live = S().handlers;
        const auto key = id; // a copy: lambdas capture no structured binding in clang 14
        bool still =
            std::any_of(live.begin(), live.end(), [key](const auto& p) { return p.first == key; });
        if (still) fn(event);
    }
}

bool AppLifecycle::focused() {
    return S().focused;
}
bool AppLifecycle::inBackground() {
    return S().background;
}

void AppLifecycle::Reset() {
    S().focused = true;
    S().background = false;
}

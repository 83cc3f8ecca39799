/*
 * Keeps one shared snapshot of keys, mouse, touches, axes and typed text, which the setters fill
 * and the getters read. Held state lasts until a release, while press and release edges, scroll
 * and text last until BeginFrame clears them. BeginFrame therefore has to run before a frame's new
 * events are fed in; called after them, it would wipe their edges.
 */
#include "platform/input/Input.h"
#include <algorithm>
#include <unordered_map>
#include <unordered_set>

namespace {
struct State {
    std::unordered_set<std::string> held, down, up;
    bool mouse[3] = {}, mouseDown[3] = {}, mouseUp[3] = {};
    Vector2 mousePos{0, 0}, scroll{0, 0};
    std::vector<Touch> touches;
    Vector3 accel{0, 0, -1};
    std::string text;
    std::unordered_map<std::string, std::vector<std::string>> actions;
    std::unordered_map<std::string, float> axes;
    // The driving axes (the window's pointer steering and scripted drivers
    // set them) exist from the start at rest, so the first frame that moves
    // one adds nothing to the table.
    State() {
        for (const char* a : {"Steer", "Throttle", "Brake"}) axes.emplace(a, 0.f);
    }
};
State& S() {
    // Built on first use, so a call from another file's static initialiser also finds it ready.
    static State s;
    return s;
}
} // namespace

bool Input::GetKey(std::string_view n) {
    return S().held.count(std::string(n)) > 0;
}
bool Input::GetKeyDown(std::string_view n) {
    return S().down.count(std::string(n)) > 0;
}
bool Input::GetKeyUp(std::string_view n) {
    return S().up.count(std::string(n)) > 0;
}
bool Input::GetMouseButton(int b) {
    return b >= 0 && b < 3 && S().mouse[b];
}
bool Input::GetMouseButtonDown(int b) {
    return b >= 0 && b < 3 && S().mouseDown[b];
}
bool Input::GetMouseButtonUp(int b) {
    return b >= 0 && b < 3 && S().mouseUp[b];
}
Vector2 Input::mousePosition() {
    return S().mousePos;
}
Vector2 Input::mouseScrollDelta() {
    return S().scroll;
}
int Input::touchCount() {
    return int(S().touches.size());
}
Touch Input::GetTouch(int i) {
    // An index out of range gives a default Touch.
    return i >= 0 && i < touchCount() ? S().touches[size_t(i)] : Touch{};
}
const std::vector<Touch>& Input::touches() {
    return S().touches;
}
Vector3 Input::acceleration() {
    return S().accel;
}
const std::string& Input::inputString() {
    return S().text;
}

float Input::GetAxis(std::string_view n) {
    // Looks up with find, so asking for an unknown axis gives 0 without adding it.
    auto it = S().axes.find(std::string(n));
    return it == S().axes.end() ? 0.f : it->second;
}
void Input::SetAxis(const std::string& n, float v) {
    S().axes[n] = v;
}

void Input::BindAction(const std::string& action, std::vector<std::string> keys) {
    // Replaces the action's earlier keys instead of adding to them.
    S().actions[action] = std::move(keys);
}
bool Input::GetAction(std::string_view a) {
    auto it = S().actions.find(std::string(a));
    if (it == S().actions.end()) return false;
    return std::any_of(it->second.begin(), it->second.end(), [](auto& k) { return GetKey(k); });
}
bool Input::GetActionDown(std::string_view a) {
    auto it = S().actions.find(std::string(a));
    if (it == S().actions.end()) return false;
    // One fresh press is enough, even if another bound key is already held: with A down, pressing
    // B reports the action again.
    return std::any_of(it->second.begin(), it->second.end(), [](auto& k) { return GetKeyDown(k); });
}

void Input::BeginFrame() {
    auto& s = S();
    s.down.clear();
    s.up.clear();
    for (int i = 0; i < 3; ++i) s.mouseDown[i] = s.mouseUp[i] = false;
    s.scroll = {0, 0};
    s.text.clear();
    // Finished touches stay readable for the frame that reported them and leave here. This must
    // precede the loop below, which would overwrite the phase that marks them.
    std::erase_if(s.touches, [](const Touch& t) {
        return t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled;
    });
    for (auto& t : s.touches) {
        t.phase = TouchPhase::Stationary;
        t.deltaPosition = {0, 0};
    }
}
void Input::SetKey(const std::string& n, bool d) {
    auto& s = S();
    // Only a change counts, so repeated presses of a held key give no new edge. A press and
    // release within one frame leave both edges set though the key is no longer held.
    if (d && !s.held.count(n)) {
        s.held.insert(n);
        s.down.insert(n);
    } else if (!d && s.held.count(n)) {
        s.held.erase(n);
        s.up.insert(n);
    }
}
void Input::SetMouseButton(int b, bool d) {
    if (b < 0 || b >= 3) return;
    auto& s = S();
    // Edges compare against the old state, so the store comes last.
    if (d && !s.mouse[b]) s.mouseDown[b] = true;
    if (!d && s.mouse[b]) s.mouseUp[b] = true;
    s.mouse[b] = d;
}
void Input::SetMousePosition(Vector2 p) {
    S().mousePos = p;
}
void Input::AddScroll(Vector2 d) {
    // Adds up within a frame: two steps of 1 read as 2.
    S().scroll += d;
}
void Input::SetTouches(std::vector<Touch> t) {
    // Swaps the whole list, so a touch absent from it vanishes without an Ended phase.
    S().touches = std::move(t);
}
void Input::SetAcceleration(Vector3 a) {
    S().accel = a;
}
void Input::AddText(const std::string& u) {
    S().text += u;
}
void Input::Reset() {
    // Bindings survive the reset. Held keys drop without a release edge, the driving axes return
    // to 0 and other axes disappear.
    auto actions = std::move(S().actions);
    S() = State{};
    S().actions = std::move(actions);
}

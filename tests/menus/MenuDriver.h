#pragma once
#include "support/Harness.h"
#include <functional>
#include <string>

// Drives the menu scene as a player does, screen by screen, for the menu
// tests: every step taps the real buttons and waits as long as the screen
// needs.
namespace MenuDriver {
inline const std::string P = "MainMenu/Canvas/";

// The menu scene on a fresh store; `before` may set keys first.
inline Harness Menu(std::function<void()> before = nullptr) {
    Harness::Options o;
    o.firstScene = "MainMenu";
    o.before = std::move(before);
    Harness h(o);
    h.Step();
    return h;
}

inline void SaveProfile(Harness& h) {
    h.Tap(P + "ProfilePanel/Window/Save");
    h.RunFor(2.1f);
}
inline void OpenGarage(Harness& h) {
    h.Tap(P + "MainmenuPanel/Play");
    h.RunFor(2.1f);
}
inline void ConfirmBus(Harness& h) {
    h.Tap(P + "VehicleSelectionPanel/Play");
    h.Step(2);
}
// "CityMode", "HighwayMode" or "OffroadMode".
inline void ChooseMode(Harness& h, const std::string& button) {
    h.Tap(P + "ModePanel/" + button);
    h.RunFor(2.1f);
}
inline std::string LevelButton(const std::string& content, int level) {
    return P + "LevelSelectionPanel/" + content + "/Level" + std::to_string(level);
}
inline void ChooseLevel(Harness& h, const std::string& content, int level) {
    h.Tap(LevelButton(content, level));
    h.Step(2);
}
inline std::string WeatherButton(int w) {
    return P + "WeatherPanel/Weather" + std::to_string(w);
}
// From a fresh menu to the level list of a mode.
inline void ToLevelList(Harness& h, const std::string& modeButton) {
    SaveProfile(h);
    OpenGarage(h);
    ConfirmBus(h);
    ChooseMode(h, modeButton);
}
} // namespace MenuDriver

#pragma once

// Launch choices that shape the menu scene; the game's services set them
// from the command line before any scene is built.
struct MenuOptions {
    // Build the garage panel with the five-vehicle garage that keeps its own
    // cash, instead of the bus garage.
    static inline bool altGarage = false;
};

#pragma once

// In sanitizer builds, keeps the OpenGL driver's libraries loaded until the
// process ends. The driver unloads them when its context goes, and the leak
// check at exit can then no longer tell the driver's own never-freed
// allocations (suppressed by library name) from the game's. Does nothing in
// other builds.
void PinGlDriverLibraries();

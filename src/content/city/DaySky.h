#pragma once

class Light;

// The developer scenes' clear day: a sun, ambient light, a light haze and a
// turned sky. Returns the sun.
Light* BuildDaySky();

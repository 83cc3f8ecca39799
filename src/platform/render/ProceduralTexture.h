#pragma once
#include <cstdint>
#include <string>
#include <vector>

// Textures made from a name instead of an image file: "checker", "grid",
// "asphalt", "road", "grass", "dirt", "sand", "snow", "brick", "concrete",
// "windows", "noise", "stripes", "water", "wood", "leaves", "metal", "saloon"
// (a lit bus cabin seen through a pane, u up from the sill). Greyish
// detail meant to be tinted by the material colour. Deterministic.
struct ProceduralTexture {
    int width = 0, height = 0;
    std::vector<uint8_t> rgba;

    // Unknown names give an empty texture (the caller logs and uses white).
    static ProceduralTexture Make(const std::string& name, int size = 256);
};

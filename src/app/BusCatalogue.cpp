#include "app/BusCatalogue.h"

namespace {
constexpr BusProfile::Interior kCabin{-0.7f, 2.3f, 1.6f, 2.2f, 1.5f};

BusProfile::ShowroomLook Look(unsigned body, unsigned stripe, unsigned roof, float length,
                              float height, float width, bool doubleDecker, bool coach,
                              bool roofRack) {
    return {Color::Hex(body), Color::Hex(stripe),
            Color::Hex(roof), length,
            height,           width,
            doubleDecker,     coach,
            roofRack};
}
} // namespace

const std::array<BusProfile, kBusCount>& BusCatalogue() {
    // clang-format off
    static const std::array<BusProfile, kBusCount> buses = {{
        {"CITY HOPPER", 0xf2c230, 10.5f, 10000, 14, 4.0f, 12, 14, kCabin, 31,
         0, 0, 45, 70, 55, 50, 20,
         Look(0x2e86de, 0xf5f6fa, 0xdfe6e9, 9.f, 2.9f, 2.5f, false, false, false)},
        {"METRO LINK", 0x2f7fd8, 11.f, 11000, 15, 4.3f, 13, 15, kCabin, 33,
         2500, 1, 55, 65, 60, 55, 35,
         Look(0xe84118, 0x2f3640, 0xf5f6fa, 11.5f, 3.0f, 2.55f, false, false, false)},
        {"SCHOOL RUNNER", 0x27a86b, 12.f, 12000, 17, 4.5f, 15, 17, kCabin, 37,
         4000, 2, 50, 60, 70, 60, 45,
         Look(0xfbc531, 0x2f3640, 0xfbc531, 8.f, 2.8f, 2.4f, false, false, false)},
        {"COASTAL COACH", 0xd8412f, 12.f, 12500, 17, 4.5f, 15, 17, kCabin, 37,
         6000, 2, 75, 60, 65, 60, 60,
         Look(0x00a8a8, 0xf5f6fa, 0xdfe6e9, 12.f, 3.3f, 2.55f, false, true, false)},
        {"DOUBLE DECKER", 0x8e5bc4, 12.5f, 13000, 14, 4.0f, 12, 14, kCabin, 39,
         9000, 3, 60, 45, 60, 55, 70,
         Look(0xc23616, 0xfbc531, 0xc23616, 10.5f, 4.3f, 2.55f, true, false, false)},
        {"MOUNTAIN TREKKER", 0x1fb5c2, 13.5f, 14000, 15, 4.5f, 13, 15.5f, kCabin, 43,
         13000, 3, 65, 80, 75, 95, 80,
         Look(0x44bd32, 0x2f3640, 0x718093, 9.5f, 3.2f, 2.6f, false, false, true)},
        {"EXPRESS LINER", 0x34383f, 14.f, 15000, 17, 4.5f, 15, 17, kCabin, 45,
         18000, 4, 95, 75, 90, 80, 100,
         Look(0x8c7ae6, 0xdcdde1, 0x273c75, 13.f, 3.4f, 2.6f, false, true, false)},
    }};
    // clang-format on
    return buses;
}

const BusProfile& BusAt(int bus) {
    return BusCatalogue()[size_t(bus >= 0 && bus < kBusCount ? bus : 0)];
}

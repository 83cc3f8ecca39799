#include "app/BusCatalogue.h"

namespace {
// The driver sits left of the centre line; the wheel three quarters of a
// metre ahead of the eyes, the hips under them.
constexpr BusProfile::Interior kCabin{-0.7f, 2.25f, 1.55f, 1.6f};

} // namespace

const std::array<BusProfile, kBusCount>& BusCatalogue() {
    // clang-format off
    static const std::array<BusProfile, kBusCount> buses = {{
        {"CITY HOPPER", 0xf2c230, 10.5f, 10000, 14, 4.0f, 12, 14, kCabin, 31,
         0, 0, 45, 70, 55, 50, 20},
        {"METRO LINK", 0x2f7fd8, 11.f, 11000, 15, 4.3f, 13, 15, kCabin, 33,
         2500, 1, 55, 65, 60, 55, 35},
        {"SCHOOL RUNNER", 0xf5b400, 12.f, 12000, 17, 4.5f, 15, 17, kCabin, 37,
         4000, 2, 50, 60, 70, 60, 45},
        {"COASTAL COACH", 0x1f9fb0, 12.f, 12500, 17, 4.5f, 15, 17, kCabin, 37,
         6000, 2, 75, 60, 65, 60, 60},
        {"DOUBLE DECKER", 0xd8332a, 12.5f, 13000, 14, 4.0f, 12, 14, kCabin, 39,
         9000, 3, 60, 45, 60, 55, 70},
        {"MOUNTAIN TREKKER", 0x4f9a3a, 13.5f, 14000, 15, 4.5f, 13, 15.5f, kCabin, 43,
         13000, 3, 65, 80, 75, 95, 80},
        {"EXPRESS LINER", 0x8e5bc4, 14.f, 15000, 17, 4.5f, 15, 17, kCabin, 45,
         18000, 4, 95, 75, 90, 80, 100},
    }};
    // clang-format on
    return buses;
}

const BusProfile& BusAt(int bus) {
    return BusCatalogue()[size_t(bus >= 0 && bus < kBusCount ? bus : 0)];
}

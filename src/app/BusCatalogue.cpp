/*
 * Keeps the figures of the garage's buses in one constant table and gives out references to it
 * instead of copies. BusAt finds its row through BusCatalogue, so walking the whole table and
 * looking up one index read the same data. The rows share one cabin layout, so a change to kCabin
 * moves the driver and cabin camera in all of them. Nothing here writes to the table once it is
 * built.
 */
#include "app/BusCatalogue.h"

namespace {
// The driver sits left of the centre line; the wheel three quarters of a
// metre ahead of the eyes, the hips under them.
constexpr BusProfile::Interior kCabin{
    .driverX = -0.7f, .eyeHeight = 2.25f, .eyeFromFront = 1.55f, .seatFromFront = 1.6f};

} // namespace

// The table is a local static, so the returned reference stays valid after the call. Row order is
// the garage index: moving a row changes which bus an index means, and the first row is also
// BusAt's fallback. The array's size is kBusCount, so one row too many does not compile, while one
// too few leaves a zeroed row with a null name.
const std::array<BusProfile, kBusCount>& BusCatalogue() {
    // clang-format off
    static const std::array<BusProfile, kBusCount> buses = {{
        {.name = "CITY HOPPER", .paint = 0xf2c230, .length = 10.5f, .mass = 10000,
         .followDistance = 14, .followHeight = 4.0f, .zoomFrom = 12, .zoomTo = 14,
         .interior = kCabin, .seats = 31, .price = 0, .videos = 0,
         .speed = 45, .handling = 70, .brake = 55, .grip = 50, .skill = 20},
        {.name = "METRO LINK", .paint = 0x2f7fd8, .length = 11.f, .mass = 11000,
         .followDistance = 15, .followHeight = 4.3f, .zoomFrom = 13, .zoomTo = 15,
         .interior = kCabin, .seats = 33, .price = 2500, .videos = 1,
         .speed = 55, .handling = 65, .brake = 60, .grip = 55, .skill = 35},
        {.name = "SCHOOL RUNNER", .paint = 0xf5b400, .length = 12.f, .mass = 12000,
         .followDistance = 17, .followHeight = 4.5f, .zoomFrom = 15, .zoomTo = 17,
         .interior = kCabin, .seats = 37, .price = 4000, .videos = 2,
         .speed = 50, .handling = 60, .brake = 70, .grip = 60, .skill = 45},
        {.name = "COASTAL COACH", .paint = 0x1f9fb0, .length = 12.f, .mass = 12500,
         .followDistance = 17, .followHeight = 4.5f, .zoomFrom = 15, .zoomTo = 17,
         .interior = kCabin, .seats = 37, .price = 6000, .videos = 2,
         .speed = 75, .handling = 60, .brake = 65, .grip = 60, .skill = 60},
        {.name = "DOUBLE DECKER", .paint = 0xd8332a, .length = 12.5f, .mass = 13000,
         .followDistance = 14, .followHeight = 4.0f, .zoomFrom = 12, .zoomTo = 14,
         .interior = kCabin, .seats = 39, .price = 9000, .videos = 3,
         .speed = 60, .handling = 45, .brake = 60, .grip = 55, .skill = 70},
        {.name = "MOUNTAIN TREKKER", .paint = 0x4f9a3a, .length = 13.5f, .mass = 14000,
         .followDistance = 15, .followHeight = 4.5f, .zoomFrom = 13, .zoomTo = 15.5f,
         .interior = kCabin, .seats = 43, .price = 13000, .videos = 3,
         .speed = 65, .handling = 80, .brake = 75, .grip = 95, .skill = 80},
        {.name = "EXPRESS LINER", .paint = 0x8e5bc4, .length = 14.f, .mass = 15000,
         .followDistance = 17, .followHeight = 4.5f, .zoomFrom = 15, .zoomTo = 17,
         .interior = kCabin, .seats = 45, .price = 18000, .videos = 4,
         .speed = 95, .handling = 75, .brake = 90, .grip = 80, .skill = 100},
    }};
    // clang-format on
    return buses;
}

const BusProfile& BusAt(int bus) {
    // The range is checked while the index is still signed; -1 and 7 both become 0 before the cast
    // to size_t.
    return BusCatalogue()[size_t(bus >= 0 && bus < kBusCount ? bus : 0)];
}

#pragma once
#include "platform/core/Math.h"
#include <array>

// The seven buses, one profile each: what the garage shows and charges, how
// the player bus is built, where the chase camera sits behind it and the cabin
// inside it. The garage index is the index here; bus 0 is always unlocked.
struct BusProfile {
    // The driver's place, measured from the bus's front end (metres).
    struct Interior {
        float driverX;       // left of the centre line
        float eyeHeight;     // the cabin camera
        float eyeFromFront;  // the cabin camera
        float seatFromFront; // the driver model (the wheel is placed from the eyes)
    };

    const char* name; // as the garage shows it
    // The bus: livery (its model's shape is content/models' BusModels), length
    // (m) and mass (kg).
    unsigned paint;
    float length, mass;
    // Chase camera: follow distance and height; the zoom-out after a stop
    // moves the camera back from zoomFrom to zoomTo.
    float followDistance, followHeight, zoomFrom, zoomTo;
    Interior interior;
    int seats; // passenger seats
    // Garage: coin price, videos for the video unlock, the five stat bars.
    int price, videos;
    int speed, handling, brake, grip, skill;
};

inline constexpr int kBusCount = 7;
const std::array<BusProfile, kBusCount>& BusCatalogue();
// The profile of garage index `bus`; an index out of range gets bus 0.
const BusProfile& BusAt(int bus);

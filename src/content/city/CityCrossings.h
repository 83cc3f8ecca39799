#pragma once
#include "content/city/CityRoadLayout.h"
#include <vector>

// The zebra crossings of the city: one over the road at every approach of a
// signalled junction's square, between kZebraNear and kZebraFar back from
// the square's edge (the stop line lies behind it).
namespace CityCrossings {
inline constexpr float kZebraNear = 1.f, kZebraFar = 4.5f;

struct Crossing {
    const CityRoadLayout::Approach* approach = nullptr;
    Vector3 centre{0, 0, 0};    // on the ground
    Vector3 direction{0, 0, 1}; // the road's, into the junction
    float halfAcross = 0.f;     // half the road's width
    float halfAlong = 0.f;      // half the crossing's depth
};

std::vector<Crossing> All(const CityRoadLayout& layout);
} // namespace CityCrossings

/*
 * Sets the vehicle's indicators to All whenever enabled, if one is assigned.
 */
#include "player/Indicators.h"
#include "platform/vehicle/VehicleController.h"

void Indicators::OnEnable() {
    if (activePlayerVehicle) activePlayerVehicle->indicatorState = IndicatorState::All;
}

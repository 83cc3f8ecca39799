#pragma once

// Turn indicators of a vehicle; the numbers are the ones the game stores.
enum class IndicatorState { Off = 0, Right = 1, Left = 2, All = 3 };

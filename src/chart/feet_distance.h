// Great-circle distance and destination in feet, for the short lengths the
// chart works with (label positions, ILS feathers, the aircraft's heading line).
#pragma once

#include <cstdint>

#include "model/geodesy.h"

namespace tarmaq {

inline constexpr double kFeetPerNm = 6080;

// Whole feet between two positions, at most 32767. Same central angle as
// Get_Distance_Nm; nautical miles and feet each rounded to 5 decimals first.
int16_t Distance_Feet(double lat1, double lon1, double lat2, double lon2);
// The same from a central angle in radians.
int16_t Angle_To_Feet(double central_angle);
// The point reached along a true course over a distance in feet (a negative
// distance counts as 0), rounded to 5 decimals.
MovedPoint Destination_Feet(double lat, double lon, int16_t course, int16_t feet);

}  // namespace tarmaq

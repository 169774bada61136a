#include "chart/feet_distance.h"

#include <algorithm>
#include <cmath>

namespace tarmaq {

int16_t Angle_To_Feet(double central_angle) {
    const double nm = Round_Decimals(central_angle * (10800 / kPi), 5);
    const double feet = std::min(Round_Decimals(nm * kFeetPerNm, 5), 32767.0);
    return static_cast<int16_t>(std::nearbyint(feet));
}

int16_t Distance_Feet(double lat1, double lon1, double lat2, double lon2) {
    return Angle_To_Feet(Central_Angle(lat1, lon1, lat2, lon2));
}

MovedPoint Destination_Feet(double lat, double lon, int16_t course, int16_t feet) {
    const double nm = std::max<int16_t>(feet, 0) / kFeetPerNm;
    return Great_Circle_Destination(lat, lon, course, nm * (kPi / 10800), 5);
}

}  // namespace tarmaq

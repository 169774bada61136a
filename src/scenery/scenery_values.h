// Conversions of raw scenery words into the numbers and texts the program uses.
#pragma once

#include <cstdint>
#include <string>

#include "model/geodesy.h"

namespace tarmaq {

float Bits_To_Single(uint32_t word);
std::string Byte_To_Hex(int value);

double Raw_To_Latitude(int32_t raw);
double Raw_To_Longitude(int32_t raw);
double Raw_To_Heading(int32_t raw);
int32_t Metres_To_Elevation_Ft(double metres);
double Feet_To_Metres(double feet);
double Metres_To_Feet(double metres);
// The hexadecimal digits of raw read as a decimal number, divided by 10000, in
// the shortest decimal form ("118.1"), with the given decimal separator.
// Digits A-F make no frequency: the result is then empty.
std::string Raw_To_Frequency(int32_t raw, const std::string& separator = ".");
// Shortest decimal text of a value ("118.1", "110", "121.75").
std::string Shortest_Decimal(double value);

// Great-circle destination from a point along a bearing (whole degrees) after a
// distance in metres (its sign ignored); results rounded to 6 decimals.
MovedPoint Move_Point(double latitude, double longitude, int16_t bearing, double distance);
// A point X metres east and Y metres north of a reference point.
MovedPoint Offset_To_Position(double latitude, double longitude, double east_m, double north_m);

// A reference point prepared for many offsets from it (a taxiway network):
// Offset_To_Position from it gives exactly what the one above gives.
struct OffsetOrigin {
    double Latitude = 0;
    double Longitude = 0;
    GreatCircleStart Start;
};
OffsetOrigin Offset_Origin(double latitude, double longitude);
MovedPoint Offset_To_Position(const OffsetOrigin& origin, double east_m, double north_m);

}  // namespace tarmaq

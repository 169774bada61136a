#include "scenery/scenery_values.h"

#include <bit>
#include <charconv>
#include <cmath>
#include <limits>

namespace tarmaq {

float Bits_To_Single(uint32_t word) {
    if (word == 0) return 0;
    const uint32_t bits = word;
    const double sign = (word & 0x80000000u) ? -1.0 : 1.0;
    word &= 0x7FFFFFFFu;
    const uint32_t b0 = word & 0xFF, b1 = (word >> 8) & 0xFF, b2 = (word >> 16) & 0xFF, b3 = word >> 24;
    const int exponent = static_cast<int>(2 * b3 + (b2 >> 7));
    // An exponent field of 255 (infinity, NaN) is a value beyond any single:
    // the decoders take it as 0.
    if (exponent == 255) return 0;
    // A normal single reads exactly as the machine's own.
    if (exponent != 0) return std::bit_cast<float>(bits);
    // The implicit leading bit is always set, also for exponent 0, so tiny
    // values decode as if normal; that is how the scenery values have always read.
    const uint32_t mantissa = ((b2 | 0x80u) << 16) | (b1 << 8) | b0;
    const double value = sign * std::ldexp(2.0 * mantissa / 16777216.0, exponent - 127);
    return static_cast<float>(value);
}

std::string Byte_To_Hex(int value) {
    static const char kDigits[] = "0123456789ABCDEF";
    uint32_t v = static_cast<uint32_t>(value);
    std::string hex;
    do {
        hex.insert(hex.begin(), kDigits[v & 0xF]);
        v >>= 4;
    } while (v != 0);
    if (hex.size() < 2) hex.insert(hex.begin(), '0');
    return hex;
}

double Raw_To_Latitude(int32_t raw) { return static_cast<double>(raw) * 90 / 10001750; }
double Raw_To_Longitude(int32_t raw) { return static_cast<double>(raw) * 360 / 4294967296.0; }
double Raw_To_Heading(int32_t raw) { return (static_cast<double>(raw) / 65536) * 360 / 65536; }

int32_t Metres_To_Elevation_Ft(double metres) {
    double feet = std::nearbyint(metres / 0.3048);
    // A damaged file can hold metres whose feet pass the 32-bit range.
    if (std::isnan(feet)) return 0;
    if (feet > std::numeric_limits<int32_t>::max()) return std::numeric_limits<int32_t>::max();
    if (feet < std::numeric_limits<int32_t>::min()) return std::numeric_limits<int32_t>::min();
    return static_cast<int32_t>(feet);
}

double Feet_To_Metres(double feet) { return feet * 0.3048; }
double Metres_To_Feet(double metres) { return metres / 0.3048; }

std::string Raw_To_Frequency(int32_t raw, const std::string& separator) {
    // The frequency is stored as binary-coded decimal: each hexadecimal digit
    // is one decimal digit. A negative raw shows its 32-bit two's complement.
    uint32_t v = static_cast<uint32_t>(raw);
    double number = 0;
    double place = 1;
    do {
        uint32_t digit = v & 0xF;
        if (digit > 9) return {};
        number += digit * place;
        place *= 10;
        v >>= 4;
    } while (v != 0);
    std::string text = Shortest_Decimal(number / 10000);
    if (const size_t point = text.find('.'); point != std::string::npos) text.replace(point, 1, separator);
    return text;
}

std::string Shortest_Decimal(double value) {
    if (value == 0) value = 0;  // no "-0"
    // Fixed notation: the shortest digits that read back as the same double,
    // never an exponent (0.0001 stays "0.0001").
    char buffer[400];
    auto result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed);
    if (result.ec != std::errc()) return {};
    return std::string(buffer, result.ptr);
}

namespace {
constexpr int kMoveDecimals = 6;

// The angle of a move of distance metres (its sign ignored): nautical miles of
// 1852 m, one minute of arc each.
double Move_Angle(double distance) { return (std::fabs(distance) / 1852) * (kPi / 10800); }
}  // namespace

MovedPoint Move_Point(double latitude, double longitude, int16_t bearing, double distance) {
    return Great_Circle_Destination(latitude, longitude, bearing, Move_Angle(distance), kMoveDecimals);
}

MovedPoint Offset_To_Position(double latitude, double longitude, double east_m, double north_m) {
    return Offset_To_Position(Offset_Origin(latitude, longitude), east_m, north_m);
}

OffsetOrigin Offset_Origin(double latitude, double longitude) {
    return {latitude, longitude, Great_Circle_Start(latitude, longitude)};
}

MovedPoint Offset_To_Position(const OffsetOrigin& origin, double east_m, double north_m) {
    MovedPoint p;
    p.Latitude = origin.Latitude;
    p.Longitude = origin.Longitude;
    // Each move starts from the reference point itself, and only the
    // coordinate it changes is taken from it.
    static const GreatCircleCourse kNorth = Great_Circle_Course(0), kEast = Great_Circle_Course(90),
                                   kSouth = Great_Circle_Course(180), kWest = Great_Circle_Course(270);
    if (east_m != 0)
        p.Longitude = Great_Circle_Longitude(origin.Start, east_m > 0 ? kEast : kWest, Move_Angle(east_m), kMoveDecimals);
    if (north_m != 0)
        p.Latitude = Great_Circle_Latitude(origin.Start, north_m > 0 ? kNorth : kSouth, Move_Angle(north_m), kMoveDecimals);
    return p;
}

}  // namespace tarmaq

#include "scenery/scenery_values.h"

#include <gtest/gtest.h>

#include <bit>
#include <cfloat>
#include <cmath>
#include <limits>

namespace tarmaq {
namespace {

TEST(BitsToSingle, KnownWords) {
    struct Case { uint32_t word; float value; };
    for (Case c : {Case{0x3F800000u, 1.0f}, {0xC1200000u, -10.0f}, {0, 0.0f}, {0x40490FDBu, 3.14159274f},
                   {0x7F7FFFFFu, FLT_MAX}, {0xFF7FFFFFu, -FLT_MAX}, {0x00800000u, FLT_MIN},
                   {0x7F800000u, 0.0f}, {0xFF800000u, 0.0f}, {0x7FC00000u, 0.0f}, {0x7F800001u, 0.0f}}) {  // exponent 255 gives 0
        EXPECT_EQ(Bits_To_Single(c.word), c.value) << std::hex << c.word;
    }
}

// Exponent field 0 keeps the implicit leading bit: 0x00000001 reads as
// (1 + 2^-23) * 2^-127, which rounds to the single 2^-127 (a tie, to even).
TEST(BitsToSingle, ExponentZeroKeepsTheLeadingBit) {
    EXPECT_EQ(Bits_To_Single(0x00000001u), std::ldexp(1.0f, -127));
    EXPECT_EQ(Bits_To_Single(0x80000000u), -std::ldexp(1.0f, -127));
    EXPECT_EQ(Bits_To_Single(0x007FFFFFu), std::ldexp(1.0f, -126));  // (2 - 2^-23) * 2^-127 rounds up
}

// For every normal exponent the hand decoding agrees with the machine's singles.
TEST(BitsToSingle, NormalWordsMatchIeee) {
    uint32_t x = 12345;
    for (int i = 0; i < 20000; ++i) {
        x = x * 1664525u + 1013904223u;
        uint32_t word = x;
        uint32_t exponent = (word >> 23) & 0xFF;
        if (exponent == 0 || exponent == 255) continue;
        ASSERT_EQ(Bits_To_Single(word), std::bit_cast<float>(word)) << std::hex << word;
    }
}

TEST(ByteToHex, TwoUpperCaseDigits) {
    struct Case { int value; const char* hex; };
    for (Case c : {Case{0, "00"}, {10, "0A"}, {16, "10"}, {171, "AB"}, {255, "FF"}}) EXPECT_EQ(Byte_To_Hex(c.value), c.hex);
}

TEST(RawConversions, LatitudeLongitudeHeading) {
    EXPECT_EQ(Raw_To_Latitude(10001750), 90);
    EXPECT_EQ(Raw_To_Latitude(-10001750), -90);
    EXPECT_DOUBLE_EQ(Raw_To_Latitude(5000875), 45);
    EXPECT_EQ(Raw_To_Longitude(1 << 30), 90);
    EXPECT_EQ(Raw_To_Longitude(std::numeric_limits<int32_t>::min()), -180);
    EXPECT_EQ(Raw_To_Longitude(-(1 << 29)), -45);
    EXPECT_EQ(Raw_To_Heading(1 << 30), 90);
    EXPECT_EQ(Raw_To_Heading(-(1 << 30)), -90);
    EXPECT_EQ(Raw_To_Heading(std::numeric_limits<int32_t>::min()), -180);
}

TEST(RawConversions, ElevationRoundsHalvesToEvenAndStaysInRange) {
    struct Case { double metres; int32_t feet; };
    for (Case c : {Case{100, 328}, {0.1524, 0}, {0.4572, 2}, {0.762, 2}, {-0.4572, -2}, {-100, -328},
                   {1e12, std::numeric_limits<int32_t>::max()}, {-1e12, std::numeric_limits<int32_t>::min()},
                   {std::numeric_limits<double>::quiet_NaN(), 0}}) {
        EXPECT_EQ(Metres_To_Elevation_Ft(c.metres), c.feet) << c.metres;
    }
    EXPECT_DOUBLE_EQ(Feet_To_Metres(1000), 304.8);
    EXPECT_DOUBLE_EQ(Metres_To_Feet(304.8), 1000);
}

TEST(RawToFrequency, HexDigitsReadAsDecimal) {
    struct Case { int32_t raw; const char* text; };
    for (Case c : {Case{0x1181000, "118.1"}, {0x1217500, "121.75"}, {0x1100000, "110"}, {0x1090500, "109.05"},
                   {0x1183250, "118.325"}, {0x3370000, "337"}, {0x1, "0.0001"}, {0, "0"}, {0x99999999 - 0x100000000ll, "9999.9999"},
                   {0x11A0000, ""}, {0x118100F, ""}, {-1, ""}}) {  // digits A-F make no frequency
        EXPECT_EQ(Raw_To_Frequency(c.raw), c.text) << std::hex << c.raw;
    }
}

TEST(RawToFrequency, TheGivenDecimalSeparator) {
    struct Case { int32_t raw; const char* separator; const char* text; };
    for (Case c : {Case{0x1181000, ",", "118,1"}, {0x1217500, "'", "121'75"}, {0x1100000, ",", "110"},
                   {0x1183250, "::", "118::325"}, {0x11A0000, ",", ""}}) {
        EXPECT_EQ(Raw_To_Frequency(c.raw, c.separator), c.text) << std::hex << c.raw;
    }
}

TEST(ShortestDecimal, FixedNotationWithAPoint) {
    struct Case { double value; const char* text; };
    for (Case c : {Case{118.1, "118.1"}, {110, "110"}, {0.1 + 0.2, "0.30000000000000004"}, {-2.5, "-2.5"}, {-0.0, "0"},
                   {1e-5, "0.00001"}, {1e20, "100000000000000000000"}}) {
        EXPECT_EQ(Shortest_Decimal(c.value), c.text) << c.value;
    }
}

TEST(MovePoint, MetresAsArcMinutesRoundedToSixDecimals) {
    MovedPoint still = Move_Point(47.123456789, 8.5000004, 45, 0);
    EXPECT_EQ(still.Latitude, 47.123457);
    EXPECT_EQ(still.Longitude, 8.5);
    EXPECT_TRUE(still.Text1.empty() && still.Text2.empty());

    MovedPoint north = Move_Point(10, 20, 0, 1852 * 60);
    EXPECT_EQ(north.Latitude, 11);
    EXPECT_EQ(north.Longitude, 20);
    MovedPoint south = Move_Point(10, 20, 180, 1852);
    EXPECT_EQ(south.Latitude, 9.983333);

    MovedPoint east = Move_Point(47.1, 8.5, 90, 1000), east_negative = Move_Point(47.1, 8.5, 90, -1000);
    EXPECT_EQ(east.Latitude, east_negative.Latitude);
    EXPECT_EQ(east.Longitude, east_negative.Longitude);
    EXPECT_GT(east.Longitude, 8.5);
    EXPECT_NEAR(east.Longitude - 8.5, 1000.0 / 1852 / 60 / std::cos(47.1 * kPi / 180), 1e-6);
}

TEST(OffsetToPosition, EachMoveStartsFromTheReference) {
    const double lat = 47.4582215, lon = 8.5555567;
    struct Case { double east, north; };
    for (Case c : {Case{0, 0}, {250, 0}, {-250, 0}, {0, 400}, {0, -400}, {-120.5, 330.25}}) {
        MovedPoint p = Offset_To_Position(lat, lon, c.east, c.north);
        double want_lon = c.east == 0 ? lon : Move_Point(lat, lon, c.east > 0 ? 90 : 270, c.east).Longitude;
        double want_lat = c.north == 0 ? lat : Move_Point(lat, lon, c.north > 0 ? 0 : 180, c.north).Latitude;
        EXPECT_EQ(p.Longitude, want_lon) << c.east << " " << c.north;
        EXPECT_EQ(p.Latitude, want_lat) << c.east << " " << c.north;
        if (c.east != 0) { EXPECT_EQ(p.Longitude > lon, c.east > 0); }
        if (c.north != 0) { EXPECT_EQ(p.Latitude > lat, c.north > 0); }
    }
}

TEST(OffsetToPosition, APreparedOriginGivesExactlyTheMovesOfThePoint) {
    for (double lat : {-89.9, -60.3, -12.5, 0.0, 33.3, 71.1, 89.9})
        for (double lon : {-179.999, -45.6, 0.0, 120.2, 179.999}) {
            const OffsetOrigin origin = Offset_Origin(lat, lon);
            for (double east : {-3000.5, -0.1, 0.0, 17.25, 2500.0})
                for (double north : {-1800.0, -0.3, 0.0, 4.75, 5000.0}) {
                    const MovedPoint p = Offset_To_Position(origin, east, north);
                    const double want_lon = east == 0 ? lon : Move_Point(lat, lon, east > 0 ? 90 : 270, east).Longitude;
                    const double want_lat = north == 0 ? lat : Move_Point(lat, lon, north > 0 ? 0 : 180, north).Latitude;
                    EXPECT_EQ(p.Longitude, want_lon) << lat << " " << lon << " " << east << " " << north;
                    EXPECT_EQ(p.Latitude, want_lat) << lat << " " << lon << " " << east << " " << north;
                }
        }
}

}  // namespace
}  // namespace tarmaq

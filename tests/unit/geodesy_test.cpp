#include "model/geodesy.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace tarmaq {
namespace {

const double kNaN = std::numeric_limits<double>::quiet_NaN();

TEST(WrapHeading, CorrectsOnceAndKeeps360) {
    struct Case { int16_t in, out; };
    for (Case c : {Case{361, 1}, {360, 360}, {0, 0}, {-1, 359}, {725, 365}, {-400, -40}, {32767, 32407}, {-32768, -32408}}) {
        int16_t h = c.in;
        EXPECT_EQ(Wrap_Heading(h), c.out) << c.in;
        EXPECT_EQ(h, c.out) << "corrected in place: " << c.in;
    }
}

TEST(ArcSinCos, ValuesAndZeroOutsideTheDomain) {
    EXPECT_DOUBLE_EQ(Arc_Sin(1), 2 * std::atan(1.0));
    EXPECT_DOUBLE_EQ(Arc_Sin(-1), -2 * std::atan(1.0));
    EXPECT_NEAR(Arc_Sin(0.5), std::asin(0.5), 1e-15);
    EXPECT_EQ(Arc_Cos(1), 0);
    EXPECT_EQ(Arc_Cos(-1), kPi);
    EXPECT_NEAR(Arc_Cos(-0.5), std::acos(-0.5), 1e-14);
    EXPECT_NEAR(Arc_Cos(0.3), std::acos(0.3), 1e-15);
    for (double x : {1.0000001, -1.0000001, 1 + 1e-8, -1 - 1e-8, -1.5, 1e300, kNaN,
                     std::numeric_limits<double>::infinity()}) {
        EXPECT_EQ(Arc_Sin(x), 0) << x;
        EXPECT_EQ(Arc_Cos(x), 0) << x;
    }
}

// Rounding carries a cosine or sine formed from other ones a hair past -1..1
// (up to about 1e-11 between taxiway points): such a value is the limit.
TEST(ArcSinCos, AHairBeyondTheDomainIsItsLimit) {
    for (double hair : {std::nextafter(1.0, 2.0) - 1, 1e-13, 1.3e-11, 1e-9}) {
        SCOPED_TRACE(hair);
        EXPECT_EQ(Arc_Sin(1 + hair), Arc_Sin(1));
        EXPECT_EQ(Arc_Sin(-1 - hair), Arc_Sin(-1));
        EXPECT_EQ(Arc_Cos(1 + hair), 0);
        EXPECT_EQ(Arc_Cos(-1 - hair), kPi);
    }
}

TEST(RealMod, FloorsTheQuotient) {
    EXPECT_DOUBLE_EQ(Real_Mod(-1, kTwoPi), kTwoPi - 1);
    EXPECT_DOUBLE_EQ(Real_Mod(7, kTwoPi), 7 - kTwoPi);
    EXPECT_DOUBLE_EQ(Real_Mod(-7.5, 2), 0.5);
    EXPECT_EQ(Real_Mod(4, 2), 0);
}

TEST(GetDistanceNm, KnownDistances) {
    struct Case { double lat1, lon1, lat2, lon2; int16_t nm; };
    for (Case c : {Case{47.5, 8.5, 47.5, 8.5, 0}, {10, 3, 11, 3, 60}, {-1, 100, 0, 100, 60}, {0, 0, 0, 1, 60},
                   {10, 20, -10, -160, 10800}, {90, 0, -90, 0, 10800}, {51.5, -0.5, 40.6, -73.8, 2990}}) {
        EXPECT_EQ(Get_Distance_Nm(c.lat1, c.lon1, c.lat2, c.lon2), c.nm) << c.lat1 << "," << c.lon1 << " " << c.lat2 << "," << c.lon2;
    }
}

TEST(GetDistanceNm, NotANumberGivesZero) {
    EXPECT_EQ(Get_Distance_Nm(kNaN, 0, 1, 1), 0);
    EXPECT_EQ(Get_Distance_Nm(0, std::numeric_limits<double>::infinity(), 1, 1), 0);
}

// The two forms agree mathematically and differ in the last bits; these pairs
// were chosen where they differ, so the bits show which form ran.
TEST(CentralAngle, HaversineUnderOneRadianOfDifferenceCosineFromOne) {
    const double r = kPi / 180;
    auto haversine = [&](double a1, double o1, double a2, double o2) {
        a1 *= r, o1 *= r, a2 *= r, o2 *= r;
        double s1 = std::sin((a1 - a2) / 2), s2 = std::sin((o1 - o2) / 2);
        return 2 * Arc_Sin(std::sqrt(s1 * s1 + std::cos(a1) * std::cos(a2) * (s2 * s2)));
    };
    auto cosine = [&](double a1, double o1, double a2, double o2) {
        a1 *= r, o1 *= r, a2 *= r, o2 *= r;
        return Arc_Cos(std::sin(a1) * std::sin(a2) + std::cos(a1) * std::cos(a2) * std::cos(o1 - o2));
    };
    struct Case { double lat1, lon1, lat2, lon2; bool uses_haversine; };
    for (Case c : {Case{10, 3, 67, 13, true},     // 57 degrees of latitude: under a radian
                   {67, 13, 10, 3, true},         // negative differences truncate towards zero
                   {10, 3, 68, 13, false},        // 58 degrees: over a radian
                   {40, -20, 41, 37, true},       // 57 degrees of longitude
                   {40, -20, 41, 39, false}}) {   // 59 degrees of longitude
        double h = haversine(c.lat1, c.lon1, c.lat2, c.lon2), k = cosine(c.lat1, c.lon1, c.lat2, c.lon2);
        ASSERT_NE(h, k) << "pair does not tell the forms apart";
        EXPECT_EQ(Central_Angle(c.lat1, c.lon1, c.lat2, c.lon2), c.uses_haversine ? h : k) << c.lat1 << "," << c.lon1;
    }
}

TEST(GetTrueCourse, WholeDegreesRoundedUp) {
    struct Case { double lat1, lon1, lat2, lon2; int16_t course; };
    for (Case c : {Case{50, 5, 51, 5, 0}, {0, 0, -1, 0, 180}, {0, 0, 0, 0, 360}, {47.5, 8.5, 47.5, 8.5, 360},
                   {0, 0, 0, 1, 91},   // 90 computed a hair above, rounded up
                   {0, 0, 0, -1, 270}, {0, 0, 1, 1, 45}, {10, 10, 9, 9, 225}, {51.5, -0.5, 40.6, -73.8, 288}}) {
        EXPECT_EQ(Get_True_Course(c.lat1, c.lon1, c.lat2, c.lon2), c.course) << c.lat1 << "," << c.lon1 << " " << c.lat2 << "," << c.lon2;
    }
}

// Between points a few tens of metres apart on one meridian the course's
// arccosine argument falls a hair below -1 for about a third of them; due
// south is still 180 (at KSEA's latitude, 50 m apart).
TEST(GetTrueCourse, DueSouthBetweenNearPoints) {
    for (int i = 0; i < 200; ++i) {
        const double north = 47.4 + i * 0.0001, south = north - 0.00045;
        EXPECT_EQ(Get_True_Course(north, -122.3, south, -122.3), 180) << north;
    }
}

TEST(GetTrueCourse, FromAPoleOrNotANumberStaysInRange) {
    for (auto [lat1, lon1, lat2, lon2] : {std::array{90.0, 0.0, 10.0, 10.0}, {-90.0, 0.0, 10.0, 10.0}, {kNaN, 0.0, 1.0, 1.0}}) {
        int16_t c = Get_True_Course(lat1, lon1, lat2, lon2);
        EXPECT_GE(c, 0);
        EXPECT_LE(c, 360);
    }
}

TEST(PointAlongCourse, DestinationsRoundedToFiveDecimals) {
    struct Case { double lat, lon; int16_t course, nm; double lat2, lon2; };
    for (Case c : {Case{0, 0, 90, 60, 0, 1}, {10, 20, 0, 60, 11, 20}, {10, 20, 180, 600, 0, 20},
                   {0, 179.5, 90, 60, 0, -179.5},       // across the date line
                   {0, 0, 270, 60, 0, -1},
                   {47.123456, 8.5, 45, -5, 47.12346, 8.5},  // negative distance stays put
                   {47.123456, 8.5, 45, 0, 47.12346, 8.5}}) {
        MovedPoint p = Point_Along_Course(c.lat, c.lon, c.course, c.nm);
        EXPECT_EQ(p.Latitude, c.lat2) << c.lat << "," << c.lon << " " << c.course << " " << c.nm;
        EXPECT_EQ(p.Longitude, c.lon2) << c.lat << "," << c.lon << " " << c.course << " " << c.nm;
        EXPECT_TRUE(p.Text1.empty() && p.Text2.empty());
    }
    MovedPoint ne = Point_Along_Course(0, 0, 45, 60);
    EXPECT_NEAR(ne.Latitude, 0.70710, 1e-4);
    EXPECT_NEAR(ne.Longitude, 0.70710, 1e-4);
    EXPECT_EQ(ne.Latitude, std::nearbyint(ne.Latitude * 1e5) / 1e5);
}

TEST(RoundDecimals, HalvesToEvenAndNoNegativeZero) {
    struct Case { double value; int decimals; double out; };
    for (Case c : {Case{2.5, 0, 2}, {3.5, 0, 4}, {0.125, 2, 0.12}, {0.375, 2, 0.38}, {-0.125, 2, -0.12}, {1.234567, 5, 1.23457}}) {
        EXPECT_EQ(Round_Decimals(c.value, c.decimals), c.out) << c.value;
    }
    EXPECT_FALSE(std::signbit(Round_Decimals(-0.000001, 5)));
}

}  // namespace
}  // namespace tarmaq

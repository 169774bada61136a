// Great-circle and angle procedures on a spherical earth, one nautical mile per
// minute of arc. Shared by the scenery readers and the chart drawing.
#pragma once

#include <cstdint>
#include <string>

namespace tarmaq {

inline constexpr double kPi = 3.14159265358979;
inline constexpr double kTwoPi = 6.28318530717958;

// Position record returned by the destination computations; the two texts are
// always left empty.
struct MovedPoint {
    std::string Text1;
    std::string Text2;
    double Latitude = 0;
    double Longitude = 0;
};

int16_t Wrap_Heading(int16_t& heading);
// Outside -1..1, or not a number, both give 0 instead of failing. A value
// beyond -1..1 by no more than rounding gives (1e-9) counts as -1 or 1.
double Arc_Sin(double x);
double Arc_Cos(double x);
double Real_Mod(double y, double x);
// Central angle in radians between two positions (degrees).
double Central_Angle(double lat1, double lon1, double lat2, double lon2);
int16_t Get_Distance_Nm(double lat1, double lon1, double lat2, double lon2);
int16_t Get_True_Course(double lat1, double lon1, double lat2, double lon2);
// The true course and the central angle (radians) between two positions, in
// one computation, for callers that need both.
struct CourseAndAngle {
    int16_t Course = 0;
    double CentralAngle = 0;
};
CourseAndAngle Get_Course_And_Angle(double lat1, double lon1, double lat2, double lon2);
MovedPoint Point_Along_Course(double lat, double lon, int16_t course, int16_t distance);
// Great-circle destination from (lat, lon) along a true course (degrees) after
// an angular distance in radians; latitude and longitude rounded to the given
// number of decimals. Point_Along_Course and Move_Point both rest on it.
MovedPoint Great_Circle_Destination(double lat, double lon, double course_deg, double angle_rad, int decimals);

// The start and the course of great-circle moves, with what every move from
// that start or along that course shares, for callers that make many moves and
// need one coordinate of each: Great_Circle_Latitude and Great_Circle_Longitude
// give exactly the fields Great_Circle_Destination gives.
struct GreatCircleStart {
    double Lon1 = 0;  // radians, positive west
    double SinLat1 = 0;
    double CosLat1 = 1;
};
struct GreatCircleCourse {
    double Sin = 0;
    double Cos = 1;
};
GreatCircleStart Great_Circle_Start(double lat, double lon);
GreatCircleCourse Great_Circle_Course(double course_deg);
double Great_Circle_Latitude(const GreatCircleStart& start, const GreatCircleCourse& course, double angle_rad,
                             int decimals);
double Great_Circle_Longitude(const GreatCircleStart& start, const GreatCircleCourse& course, double angle_rad,
                              int decimals);

// Rounds to the given number of decimals, halves to even.
double Round_Decimals(double value, int decimals);

}  // namespace tarmaq

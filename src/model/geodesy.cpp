#include "model/geodesy.h"

#include <cmath>

namespace tarmaq {

namespace {

// Conversion factors, formed from the program's own value of pi so that every
// result matches the simulator companion's historical figures.
const double kDegToRad = kPi / 180;
const double kRadToDeg = 180 / kPi;
const double kRadToNm = 10800 / kPi;

struct Radians {
    double Lat1, Lon1, Lat2, Lon2;
};

Radians To_Radians(double lat1, double lon1, double lat2, double lon2) {
    return {lat1 * kDegToRad, lon1 * kDegToRad, lat2 * kDegToRad, lon2 * kDegToRad};
}

double Sq(double v) { return v * v; }

// Central angle between two positions already in radians. The haversine form
// is kept for near points, where the cosine form loses precision; the switch
// is on whole radians of difference.
double Central_Angle_Rad(const Radians& r) {
    if (std::trunc(r.Lat1 - r.Lat2) == 0 && std::trunc(r.Lon2 - r.Lon1) == 0) {
        double h = Sq(std::sin((r.Lat1 - r.Lat2) / 2)) +
                   std::cos(r.Lat1) * std::cos(r.Lat2) * Sq(std::sin((r.Lon1 - r.Lon2) / 2));
        return 2 * Arc_Sin(std::sqrt(h));
    }
    return Arc_Cos(std::sin(r.Lat1) * std::sin(r.Lat2) +
                   std::cos(r.Lat1) * std::cos(r.Lat2) * std::cos(r.Lon1 - r.Lon2));
}

}  // namespace

int16_t Wrap_Heading(int16_t& heading) {
    int h = heading;
    if (h > 360) h -= 360;
    if (h < 0) h += 360;
    heading = static_cast<int16_t>(h);
    return heading;
}

namespace {

// How far past -1..1 rounding alone carries the arguments formed here. The
// course between two taxiway points a few tens of metres apart divides by the
// sine of their tiny central angle, which magnifies the last bits: the demo's
// due-south segments reach 1.3e-11. A value truly outside (1.0000001) is far
// beyond this.
constexpr double kRoundingSlack = 1e-9;

// x with a value a hair beyond -1..1 taken as the limit it passed; false for
// a value truly outside (or NaN), whose arcsine or arccosine is then 0.
bool Within_Unit(double& x) {
    if (x >= -1 && x <= 1) return true;
    if (x > 1 && x <= 1 + kRoundingSlack) x = 1;
    else if (x < -1 && x >= -1 - kRoundingSlack) x = -1;
    else return false;
    return true;
}

}  // namespace

// Outside -1..1 the result is 0, so callers never see a domain failure; a
// value beyond it by rounding alone counts as the limit (a due-south course
// is 180, not 0).
double Arc_Sin(double x) {
    if (!Within_Unit(x)) return 0;
    return 2 * std::atan(x / (1 + std::sqrt(1 - x * x)));
}

double Arc_Cos(double x) {
    if (!Within_Unit(x)) return 0;
    if (x >= 0) return 2 * std::atan(std::sqrt((1 - x) / (1 + x)));
    return kPi - 2 * std::atan(std::sqrt((1 + x) / (1 - x)));
}

double Real_Mod(double y, double x) {
    double r = y - x * std::floor(y / x);
    if (r < 0) r += x;
    return r;
}

double Central_Angle(double lat1, double lon1, double lat2, double lon2) {
    return Central_Angle_Rad(To_Radians(lat1, lon1, lat2, lon2));
}

int16_t Get_Distance_Nm(double lat1, double lon1, double lat2, double lon2) {
    double n = Central_Angle(lat1, lon1, lat2, lon2) * kRadToNm;
    if (n > 32767) n = 32767;
    return static_cast<int16_t>(std::nearbyint(n));
}

CourseAndAngle Get_Course_And_Angle(double lat1, double lon1, double lat2, double lon2) {
    Radians r = To_Radians(lat1, lon1, lat2, lon2);
    double d = Central_Angle_Rad(r);
    double c = 0;
    if (d != 0) {
        double t = Arc_Cos((std::sin(r.Lat2) - std::sin(r.Lat1) * std::cos(d)) / (std::cos(r.Lat1) * std::sin(d)));
        c = std::sin(r.Lon2 - r.Lon1) < 0 ? t : kTwoPi - t;
    }
    // c is counter-clockwise from north in 0..2 pi; the whole-degree course
    // clockwise is rounded up.
    int16_t course = static_cast<int16_t>(360 - static_cast<int>(std::floor(c * kRadToDeg)));
    return {Wrap_Heading(course), d};
}

int16_t Get_True_Course(double lat1, double lon1, double lat2, double lon2) {
    return Get_Course_And_Angle(lat1, lon1, lat2, lon2).Course;
}

namespace {

// The destination's latitude and longitude in radians, unrounded, after an
// angular distance d (radians) along a course.
double Destination_Lat2(const GreatCircleStart& s, const GreatCircleCourse& c, double sin_d, double cos_d) {
    return Arc_Sin(s.SinLat1 * cos_d + s.CosLat1 * sin_d * c.Cos);
}

double Destination_Lon2(const GreatCircleStart& s, const GreatCircleCourse& c, double sin_d, double lat2) {
    const double cos_lat2 = std::cos(lat2);
    double lon2 = s.Lon1;
    if (cos_lat2 != 0) lon2 = Real_Mod(s.Lon1 - Arc_Sin(c.Sin * sin_d / cos_lat2) + kPi, kTwoPi) - kPi;
    return lon2;
}

}  // namespace

GreatCircleStart Great_Circle_Start(double lat, double lon) {
    // The formula counts longitude positive west.
    const double lat1 = lat * kDegToRad;
    GreatCircleStart s;
    s.Lon1 = -lon * kDegToRad;
    s.SinLat1 = std::sin(lat1);
    s.CosLat1 = std::cos(lat1);
    return s;
}

GreatCircleCourse Great_Circle_Course(double course_deg) {
    const double tc = course_deg * kDegToRad;
    return {std::sin(tc), std::cos(tc)};
}

double Great_Circle_Latitude(const GreatCircleStart& start, const GreatCircleCourse& course, double angle_rad,
                             int decimals) {
    const double lat2 = Destination_Lat2(start, course, std::sin(angle_rad), std::cos(angle_rad));
    return Round_Decimals(lat2 * kRadToDeg, decimals);
}

double Great_Circle_Longitude(const GreatCircleStart& start, const GreatCircleCourse& course, double angle_rad,
                              int decimals) {
    const double sin_d = std::sin(angle_rad);
    const double lat2 = Destination_Lat2(start, course, sin_d, std::cos(angle_rad));
    return Round_Decimals(-Destination_Lon2(start, course, sin_d, lat2) * kRadToDeg, decimals);
}

MovedPoint Great_Circle_Destination(double lat, double lon, double course_deg, double angle_rad, int decimals) {
    const GreatCircleStart start = Great_Circle_Start(lat, lon);
    const GreatCircleCourse course = Great_Circle_Course(course_deg);
    const double sin_d = std::sin(angle_rad);
    const double lat2 = Destination_Lat2(start, course, sin_d, std::cos(angle_rad));
    MovedPoint p;
    p.Latitude = Round_Decimals(lat2 * kRadToDeg, decimals);
    p.Longitude = Round_Decimals(-Destination_Lon2(start, course, sin_d, lat2) * kRadToDeg, decimals);
    return p;
}

MovedPoint Point_Along_Course(double lat, double lon, int16_t course, int16_t distance) {
    int nm = distance < 0 ? 0 : distance;
    return Great_Circle_Destination(lat, lon, course, nm * (kPi / 10800), 5);
}

double Round_Decimals(double value, int decimals) {
    // Powers of ten up to 10^22 are exact doubles, so the table gives what pow
    // gives, without its cost in every chart label and feather.
    static constexpr double kPowersOfTen[] = {1, 1e1, 1e2, 1e3, 1e4, 1e5, 1e6, 1e7, 1e8, 1e9};
    double scale = decimals >= 0 && decimals <= 9 ? kPowersOfTen[decimals] : std::pow(10.0, decimals);
    // Adding 0 turns a rounded -0 into 0, so no "-0" reaches a text.
    return std::nearbyint(value * scale) / scale + 0.0;
}

}  // namespace tarmaq

#include "demo_airspaces.h"

#include <cmath>

#include "io/text_encoding.h"
#include "made_up_radio.h"
#include "model/geodesy.h"

namespace tarmaq::demo {

namespace {

using testing::AirspaceEntryDesc;
using testing::BoxItem;
using testing::CircleItem;
using testing::EndItem;
using testing::FrequencyItem;
using testing::NameItem;
using testing::PointItem;
using testing::StartItem;

constexpr int32_t kCentre = 0x12001;
constexpr int32_t kLine = 0x12005;
constexpr int32_t kClockwiseArc = 0x12006;
constexpr int32_t kCounterClockwiseArc = 0x12007;

double Distance_Nm(double lat1, double lon1, double lat2, double lon2) {
    return Central_Angle(lat1, lon1, lat2, lon2) * 10800 / kPi;
}

struct Spot {
    double Lat, Lon;
};
Spot Along(const DemoAirport& a, double course, double nm) {
    MovedPoint p = Great_Circle_Destination(a.Latitude, a.Longitude, course, nm * kPi / 10800, 6);
    return {p.Latitude, p.Longitude};
}

// The box around a circle of radius nm, a little wider so the circle stays inside.
BoxItem Box_Nm(const DemoAirport& a, double nm) {
    const double half_lat = nm * 1.02 / 60;
    const double half_lon = half_lat / std::cos(a.Latitude * kPi / 180);
    return {a.Latitude - half_lat, a.Longitude - half_lon, a.Latitude + half_lat, a.Longitude + half_lon};
}

std::string Airspace_Name(const DemoAirport& a, const char* class_name) {
    return To_Upper(Utf8_To_Windows1252(a.City)) + " CLASS " + class_name + " (" + a.Icao + ")";
}

PointItem Point(int32_t kind, Spot s) { return {kind, s.Lat, s.Lon}; }

// An outer shelf between the radii inner and outer, from course from to course
// to, clockwise: out along the first radial, round the outer arc, in along the
// last radial, back round the inner arc.
AirspaceEntryDesc Shelf(const DemoAirport& a, const std::string& name, double from, double to, double inner,
                        double outer, int32_t floor, int32_t ceiling) {
    const Spot start = Along(a, from, outer);
    AirspaceEntryDesc e;
    e.Items = {Box_Nm(a, outer),
               NameItem{name},
               StartItem{start.Lat, start.Lon, floor, ceiling},
               PointItem{kCentre, a.Latitude, a.Longitude},
               Point(kClockwiseArc, Along(a, to, outer)),
               Point(kLine, Along(a, to, inner)),
               Point(kCounterClockwiseArc, Along(a, from, inner)),
               Point(kLine, start),
               EndItem{}};
    return e;
}

// Rings about the airport, each circle with its own limits (the last one's
// stay with the record).
struct Ring {
    int32_t RadiusNm, Floor, Ceiling;
};
AirspaceEntryDesc Rings(const DemoAirport& a, const std::string& name, const std::vector<Ring>& rings) {
    AirspaceEntryDesc e;
    e.Items = {Box_Nm(a, rings.back().RadiusNm), NameItem{name}, PointItem{kCentre, a.Latitude, a.Longitude}};
    for (const Ring& r : rings) e.Items.push_back(CircleItem{r.RadiusNm, r.Floor, r.Ceiling});
    e.Items.push_back(EndItem{});
    return e;
}

}  // namespace

std::vector<ControlledAirport> Controlled_Airports(const DemoData& data, const DemoRegion& region) {
    const DemoAirport* hub = nullptr;
    for (const DemoAirport& a : data.Airports)
        if (a.Region == region.Code && a.Icao == region.Departure) hub = &a;
    std::vector<ControlledAirport> list;
    for (const DemoAirport& a : data.Airports) {
        if (a.Region != region.Code || a.Size == AirportSize::Small) continue;
        AirspaceClass c = AirspaceClass::D;
        if (&a == hub) c = AirspaceClass::B;
        else if (a.Size == AirportSize::Large &&
                 (!hub || Distance_Nm(a.Latitude, a.Longitude, hub->Latitude, hub->Longitude) >= kClassCMinDistanceNm))
            c = AirspaceClass::C;
        list.push_back({&a, c});
    }
    return list;
}

std::vector<AirspaceEntryDesc> Airport_Airspace(const DemoAirport& a, AirspaceClass c) {
    switch (c) {
        case AirspaceClass::B: {
            const std::string name = Airspace_Name(a, "B");
            return {Rings(a, name, {{5, 0, 10000}, {10, 3000, 10000}}),
                    Shelf(a, name, 20, 160, 10, 20, 4000, 10000),
                    Shelf(a, name, 200, 340, 10, 20, 5000, 10000)};
        }
        case AirspaceClass::C:
            return {Rings(a, Airspace_Name(a, "C"), {{5, 0, 4000}, {10, 1200, 4000}})};
        case AirspaceClass::D:
            break;
    }
    const int32_t radius = a.Size == AirportSize::Large ? 5 : 4;
    return {Rings(a, Airspace_Name(a, "D"), {{radius, 0, 2500}})};
}

std::vector<int32_t> Centre_Frequencies(const DemoRegion& region) {
    std::vector<int32_t> taken;
    Pick_Channel(region.Code + " CTR 1", kCentreBand, taken);
    Pick_Channel(region.Code + " CTR 2", kCentreBand, taken);
    return taken;
}

AirspaceEntryDesc Centre_Airspace(const DemoRegion& region, const RegionLayout& layout) {
    constexpr double kMargin = 0.5;
    const double s = region.South - kMargin, n = region.North + kMargin;
    const double w = region.West - kMargin, e = region.East + kMargin;
    AirspaceEntryDesc entry;
    entry.Items = {BoxItem{s, w, n, e}, NameItem{layout.CentreName}};
    for (int32_t khz : Centre_Frequencies(region))
        entry.Items.push_back(FrequencyItem{testing::Mhz_To_Raw(khz / 1000.0), layout.CentreLabel});
    entry.Items.push_back(StartItem{n, w, 0, 60000});
    for (Spot corner : {Spot{n, e}, Spot{s, e}, Spot{s, w}, Spot{n, w}}) entry.Items.push_back(Point(kLine, corner));
    entry.Items.push_back(EndItem{});
    return entry;
}

}  // namespace tarmaq::demo

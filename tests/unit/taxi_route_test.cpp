// Taxi routes over small networks written for each case, laid out in feet
// east (x) and north (y) of a reference point.
#include "extras/taxi_route.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>

#include "chart/feet_distance.h"
#include "testing/chart_fixtures.h"

namespace tarmaq {
namespace {

using testing::Add_Parking;
using testing::Add_Segment;
using testing::Add_Taxi_Point;

constexpr double kLat0 = 47.0, kLon0 = 8.0;
constexpr double kFtPerDegLat = 60 * kFeetPerNm;
const double kFtPerDegLon = kFtPerDegLat * std::cos(kLat0 * 3.14159265358979 / 180);

struct Ft {
    double X = 0, Y = 0;
};
double Lat(Ft p) { return kLat0 + p.Y / kFtPerDegLat; }
double Lon(Ft p) { return kLon0 + p.X / kFtPerDegLon; }
Ft Feet_Of(double lat, double lon) { return {(lon - kLon0) * kFtPerDegLon, (lat - kLat0) * kFtPerDegLat}; }

// A network is built by naming its points in feet.
struct Net {
    AirportRecord A = testing::Chart_Airport("TEST", "Test Field", kLat0, kLon0);
    int32_t P(Ft p) {
        for (int32_t i = 0; i < A.TaxiPointCount; ++i)
            if (std::fabs(Feet_Of(A.TaxiPoints[i].Latitude, A.TaxiPoints[i].Longitude).X - p.X) < 0.01 &&
                std::fabs(Feet_Of(A.TaxiPoints[i].Latitude, A.TaxiPoints[i].Longitude).Y - p.Y) < 0.01)
                return i;
        return Add_Taxi_Point(A, Lat(p), Lon(p));
    }
    // A taxiway through the points in order.
    void Way(const std::string& name, std::vector<Ft> points, int32_t kind = 0) {
        for (size_t i = 0; i + 1 < points.size(); ++i) Add_Segment(A, kind, P(points[i]), P(points[i + 1]), name);
    }
    void Gate(const std::string& label, Ft at, Ft link) {
        const int32_t spot = Add_Parking(A, label, Lat(at), Lon(at));
        Add_Segment(A, 2, P(link), spot, "");
    }
    // A runway of 150 ft width from its primary end to its other end, with
    // runway paths through the given points of its centre line.
    void Runway(const std::string& primary, Ft p, const std::string& reciprocal, Ft q, std::vector<Ft> centre = {}) {
        testing::Add_Runway(A, primary, Lat(p), Lon(p), 0, reciprocal, Lat(q), Lon(q), 180);
        A.Runways[static_cast<size_t>(A.RunwayCount) - 1].WidthFt = 150;
        if (!centre.empty()) Way("Runway " + primary, centre, 1);
    }
};

// Runway 18/36 along x = 0 from y = 3000 (18) to y = -3000 (36), runway paths
// through five points; taxiway A parallel at x = 600 with connectors A1, A3
// and A5; GATE A 1 east of A's middle.
Net Single_Runway() {
    Net n;
    n.Runway("18", {0, 3000}, "36", {0, -3000}, {{0, 3000}, {0, 1500}, {0, 0}, {0, -1500}, {0, -3000}});
    n.Way("A", {{600, 3000}, {600, 1500}, {600, 0}, {600, -1500}, {600, -3000}});
    n.Way("A1", {{600, 3000}, {0, 3000}});
    n.Way("A3", {{600, 0}, {0, 0}});
    n.Way("A5", {{600, -3000}, {0, -3000}});
    n.Gate("GATE A 1", {1000, 0}, {600, 0});
    return n;
}

// The same with a loop B east of A from A's middle to A's north end.
Net With_Loop() {
    Net n = Single_Runway();
    n.Way("B", {{600, 0}, {1200, 0}, {1200, 3000}, {600, 3000}});
    return n;
}

// Only A3 reaches the runway: the way to its ends is along the runway itself.
Net Runway_Only_Way() {
    Net n;
    n.Runway("18", {0, 3000}, "36", {0, -3000}, {{0, 3000}, {0, 1500}, {0, 0}, {0, -1500}, {0, -3000}});
    n.Way("A", {{600, 1500}, {600, 0}, {600, -1500}});
    n.Way("A3", {{600, 0}, {0, 0}});
    // A stub at the north end, so that a taxi path meets the runway there.
    n.Way("H", {{-300, 3000}, {0, 3000}});
    n.Gate("GATE A 1", {1000, 0}, {600, 0});
    return n;
}

// Gates both sides of runway 18/36, joined by taxiway B across it: through a
// point on the centre line, or in one path that crosses with no point on it.
Net Crossing(bool point_on_centre_line) {
    Net n;
    n.Runway("18", {0, 3000}, "36", {0, -3000});
    if (point_on_centre_line) n.Way("B", {{-600, 0}, {0, 0}, {600, 0}});
    else n.Way("B", {{-600, 0}, {600, 0}});
    n.Gate("GATE W 1", {-1000, 0}, {-600, 0});
    n.Gate("GATE E 1", {1000, 0}, {600, 0});
    return n;
}

// Two parts: GATE A 1 on taxiway A, the runway reached only from taxiway B.
Net Two_Parts() {
    Net n;
    n.Runway("18", {0, 3000}, "36", {0, -3000});
    n.Way("A", {{600, -1500}, {600, 0}, {600, 1500}});
    n.Way("B", {{1800, 3000}, {600, 3000}, {0, 3000}});
    n.Gate("GATE A 1", {1000, 0}, {600, 0});
    return n;
}

struct RouteCase {
    const char* Name;
    std::function<Net()> Network;
    const char* From;
    const char* To;
    std::vector<std::string> Via;
    RouteFailure Failure;
    const char* FailureName = "";  // the unknown name, or the last taxiway reached
    const char* MessageHas = "";   // what the message names besides (when not that name)
    std::vector<std::string> Taxiways = {};
    std::vector<Ft> Points = {};
    std::vector<std::string> HoldShorts = {};
    std::vector<Ft> HoldAt = {};
    double LengthFt = 0;
};

void PrintTo(const RouteCase& c, std::ostream* os) { *os << c.Name; }

class TaxiRoutes : public ::testing::TestWithParam<RouteCase> {};

TEST_P(TaxiRoutes, FollowTheNetwork) {
    const RouteCase& c = GetParam();
    const Net net = c.Network();
    const RouteResult r = Plan_Taxi_Route(net.A, c.From, c.To, c.Via);
    ASSERT_EQ(r.Failure, c.Failure) << r.Message;
    if (c.Failure != RouteFailure::None) {
        EXPECT_EQ(r.Name, c.FailureName);
        const std::string named = c.MessageHas && *c.MessageHas ? c.MessageHas : c.FailureName;
        ASSERT_FALSE(named.empty());
        EXPECT_NE(r.Message.find(named), std::string::npos) << r.Message;
        return;
    }
    EXPECT_EQ(r.Route.Taxiways, c.Taxiways);
    ASSERT_EQ(r.Route.Points.size(), c.Points.size());
    for (size_t i = 0; i < c.Points.size(); ++i) {
        const Ft got = Feet_Of(r.Route.Points[i].Latitude, r.Route.Points[i].Longitude);
        EXPECT_NEAR(got.X, c.Points[i].X, 0.01) << "point " << i;
        EXPECT_NEAR(got.Y, c.Points[i].Y, 0.01) << "point " << i;
    }
    std::vector<std::string> holds;
    for (const HoldShort& h : r.Route.HoldShorts) holds.push_back(h.Designation);
    EXPECT_EQ(holds, c.HoldShorts);
    for (size_t i = 0; i < c.HoldAt.size() && i < r.Route.HoldShorts.size(); ++i) {
        const Ft got = Feet_Of(r.Route.HoldShorts[i].Latitude, r.Route.HoldShorts[i].Longitude);
        EXPECT_NEAR(got.X, c.HoldAt[i].X, 0.5) << "hold-short " << i;
        EXPECT_NEAR(got.Y, c.HoldAt[i].Y, 0.5) << "hold-short " << i;
    }
    EXPECT_NEAR(r.Route.LengthFt, c.LengthFt, 1.0);
}

// Half the width (75 ft) and the margin (50 ft): 125 ft from the centre line.
INSTANTIATE_TEST_SUITE_P(
    SmallNetworks, TaxiRoutes,
    ::testing::Values(
        RouteCase{"GateToTheNorthEnd", Single_Runway, "GATE A 1", "18", {}, RouteFailure::None, "", "",
                  {"A", "A1"}, {{1000, 0}, {600, 0}, {600, 1500}, {600, 3000}, {0, 3000}}, {"18/36"},
                  {{125, 3000}}, 400 + 3000 + 600},
        RouteCase{"GateToTheSouthEnd", Single_Runway, "gate a 1", "36", {}, RouteFailure::None, "", "",
                  {"A", "A5"}, {{1000, 0}, {600, 0}, {600, -1500}, {600, -3000}, {0, -3000}}, {"18/36"},
                  {{125, -3000}}, 400 + 3000 + 600},
        RouteCase{"GateByIndexAndRunwayWrittenAsItIsSpoken", Single_Runway, "#0", "RWY 36", {},
                  RouteFailure::None, "", "", {"A", "A5"},
                  {{1000, 0}, {600, 0}, {600, -1500}, {600, -3000}, {0, -3000}}, {"18/36"}, {{125, -3000}},
                  4000},
        RouteCase{"ThePositionStartsAtTheNearestTaxiPoint", Single_Runway, "47.0024,8.0024", "18", {},
                  RouteFailure::None, "", "", {"A", "A1"}, {{600, 1500}, {600, 3000}, {0, 3000}}, {"18/36"},
                  {{125, 3000}}, 1500 + 600},
        RouteCase{"WithoutAViaListTheShortWay", With_Loop, "GATE A 1", "18", {}, RouteFailure::None, "", "",
                  {"A", "A1"}, {{1000, 0}, {600, 0}, {600, 1500}, {600, 3000}, {0, 3000}}, {"18/36"},
                  {{125, 3000}}, 4000},
        RouteCase{"AViaListForcesTheLongerWay", With_Loop, "GATE A 1", "18", {"B", "A1"}, RouteFailure::None,
                  "", "", {"B", "A1"}, {{1000, 0}, {600, 0}, {1200, 0}, {1200, 3000}, {600, 3000}, {0, 3000}},
                  {"18/36"}, {{125, 3000}}, 400 + 600 + 3000 + 600 + 600},
        RouteCase{"AViaListNamingTheRunwayBacktracksOnIt", Runway_Only_Way, "GATE A 1", "18",
                  {"A3", "18"}, RouteFailure::None, "", "", {"A3", "18/36"},
                  {{1000, 0}, {600, 0}, {0, 0}, {0, 1500}, {0, 3000}}, {"18/36"}, {{125, 0}},
                  400 + 600 + 3000},
        RouteCase{"WithoutTheRunwayInTheListTheRouteStopsWhereItMeetsIt", Runway_Only_Way, "GATE A 1", "18",
                  {}, RouteFailure::None, "", "", {"A3"}, {{1000, 0}, {600, 0}, {0, 0}}, {"18/36"}, {{125, 0}},
                  1000},
        RouteCase{"ACrossingThroughACentreLinePointHoldsShort", [] { return Crossing(true); }, "GATE W 1",
                  "GATE E 1", {}, RouteFailure::None, "", "", {"B"},
                  {{-1000, 0}, {-600, 0}, {0, 0}, {600, 0}, {1000, 0}}, {"18/36"}, {{-125, 0}}, 2000},
        RouteCase{"APathAcrossTheRunwayHoldsShortWhereItEnters", [] { return Crossing(false); }, "GATE W 1",
                  "GATE E 1", {"B"}, RouteFailure::None, "", "", {"B"},
                  {{-1000, 0}, {-600, 0}, {600, 0}, {1000, 0}}, {"18/36"}, {{-125, 0}}, 2000},
        RouteCase{"AnUnknownGate", Single_Runway, "GATE Z 9", "18", {}, RouteFailure::UnknownName, "GATE Z 9"},
        RouteCase{"AnIndexBeyondTheSpots", Single_Runway, "#1", "18", {}, RouteFailure::UnknownName, "#1"},
        RouteCase{"AnUnknownRunwayEnd", Single_Runway, "GATE A 1", "17", {}, RouteFailure::UnknownName, "17"},
        RouteCase{"AnUnknownTaxiway", Single_Runway, "GATE A 1", "18", {"A", "Q7"}, RouteFailure::UnknownName,
                  "Q7"},
        RouteCase{"APositionIsNoDestination", Single_Runway, "GATE A 1", "47.0,8.0", {},
                  RouteFailure::UnknownName, "47.0,8.0"},
        RouteCase{"ANetworkInTwoParts", Two_Parts, "GATE A 1", "18", {}, RouteFailure::NoConnection, "A"},
        RouteCase{"ANetworkInTwoPartsWithAViaList", Two_Parts, "GATE A 1", "18", {"A", "B"},
                  RouteFailure::NoConnection, "A"},
        RouteCase{"ATaxiwayOutOfOrderDoesNotConnect", Single_Runway, "GATE A 1", "18", {"A1", "A"},
                  RouteFailure::NoConnection, "", "reaches no taxiway A1"}),
    [](const ::testing::TestParamInfo<RouteCase>& info) { return std::string(info.param.Name); });

// Damaged networks: what is damaged is left out and the rest still routes.
struct DamageCase {
    const char* Name;
    std::function<void(AirportRecord&)> Damage;
    RouteFailure Failure;
};

class DamagedNetworks : public ::testing::TestWithParam<DamageCase> {};

TEST_P(DamagedNetworks, GiveAClearOutcome) {
    Net net = Single_Runway();
    GetParam().Damage(net.A);
    const RouteResult r = Plan_Taxi_Route(net.A, "GATE A 1", "18");
    EXPECT_EQ(r.Failure, GetParam().Failure) << r.Message;
    if (r.Ok()) {
        EXPECT_EQ(r.Route.Taxiways, (std::vector<std::string>{"A", "A1"}));
        EXPECT_NEAR(r.Route.LengthFt, 4000, 1.0);
    } else {
        EXPECT_FALSE(r.Message.empty());
    }
}

INSTANTIATE_TEST_SUITE_P(
    SmallNetworks, DamagedNetworks,
    ::testing::Values(
        DamageCase{"APathIndexBeyondThePoints",
                   [](AirportRecord& a) { Add_Segment(a, 0, 0, a.TaxiPointCount + 5, "A"); }, RouteFailure::None},
        DamageCase{"ANegativePathIndex", [](AirportRecord& a) { Add_Segment(a, 0, -3, 1, "A"); },
                   RouteFailure::None},
        DamageCase{"AParkingLinkBeyondTheSpots", [](AirportRecord& a) { Add_Segment(a, 2, 0, 7, ""); },
                   RouteFailure::None},
        DamageCase{"AnUnknownPathKind", [](AirportRecord& a) { Add_Segment(a, 9, 0, 1, "A"); },
                   RouteFailure::None},
        DamageCase{"ACountBeyondTheList", [](AirportRecord& a) { a.TaxiSegmentCount += 40; }, RouteFailure::None},
        DamageCase{"APointThatIsNotANumber",
                   [](AirportRecord& a) {
                       const int32_t p = Add_Taxi_Point(a, std::numeric_limits<double>::quiet_NaN(), 8.0);
                       Add_Segment(a, 0, 0, p, "A");
                   },
                   RouteFailure::None},
        DamageCase{"NoPathsAtAll",
                   [](AirportRecord& a) {
                       a.TaxiSegments.clear();
                       a.TaxiSegmentCount = 0;
                   },
                   RouteFailure::NoConnection},
        DamageCase{"TheGatesLinkLost",
                   [](AirportRecord& a) {
                       // The spot is then joined straight to the nearest taxi point: A's middle.
                       a.TaxiSegments.pop_back();
                       --a.TaxiSegmentCount;
                   },
                   RouteFailure::None}),
    [](const ::testing::TestParamInfo<DamageCase>& info) { return std::string(info.param.Name); });

TEST(TaxiRoute, TheStopIsTheMeetingPointNearestTheThresholdThatTheListReaches) {
    // Via A and A3 only, the route cannot reach A1's meeting point: it stops
    // where A3 meets the runway, an intersection departure.
    const Net net = Single_Runway();
    const RouteResult r = Plan_Taxi_Route(net.A, "GATE A 1", "18", {"A", "A3"});
    ASSERT_TRUE(r.Ok()) << r.Message;
    const Ft end = Feet_Of(r.Route.Points.back().Latitude, r.Route.Points.back().Longitude);
    EXPECT_NEAR(end.X, 0, 0.01);
    EXPECT_NEAR(end.Y, 0, 0.01);
    EXPECT_EQ(r.Route.ToRunway, 0);
    EXPECT_TRUE(r.Route.ToPrimary);
}

TEST(TaxiRoute, ARouteStartingOnARunwayDoesNotHoldShortOfIt) {
    // From the centre line point at A3 to the gate: the runway is left, not entered.
    Net net = Single_Runway();
    const RouteResult r = Plan_Taxi_Route(net.A, std::to_string(kLat0) + "," + std::to_string(kLon0), "GATE A 1");
    ASSERT_TRUE(r.Ok()) << r.Message;
    EXPECT_EQ(r.Route.Taxiways, (std::vector<std::string>{"A3"}));
    EXPECT_TRUE(r.Route.HoldShorts.empty());
}

TEST(TaxiRoute, EndsReadAsTheUserWritesThem) {
    const Net net = Single_Runway();
    struct Case {
        const char* Text;
        bool Positions, RunwayEnds;
        std::optional<RouteEnd::Kind> Kind;
    } cases[] = {
        {"GATE A 1", false, false, RouteEnd::Kind::Parking},   {"  gate  a   1 ", false, false, RouteEnd::Kind::Parking},
        {"#0", false, false, RouteEnd::Kind::Parking},         {"#-1", false, false, std::nullopt},
        {"#", false, false, std::nullopt},                     {"#0x", false, false, std::nullopt},
        {"47.1,8.2", true, false, RouteEnd::Kind::Position},   {"47.1,8.2", false, false, std::nullopt},
        {"-95,8", true, false, std::nullopt},                  {"47.1,", true, false, std::nullopt},
        {"18", false, true, RouteEnd::Kind::RunwayEnd},        {"runway 036", false, true, RouteEnd::Kind::RunwayEnd},
        {"18", false, false, std::nullopt},                    {"", true, true, std::nullopt},
    };
    for (const Case& c : cases) {
        const auto end = Find_Route_End(net.A, c.Text, c.Positions, c.RunwayEnds);
        ASSERT_EQ(end.has_value(), c.Kind.has_value()) << c.Text;
        if (end) {
            EXPECT_EQ(end->What, *c.Kind) << c.Text;
        }
    }
    EXPECT_EQ(Split_Via(" T1, A6  A,A1 "), (std::vector<std::string>{"T1", "A6", "A", "A1"}));
}

}  // namespace
}  // namespace tarmaq

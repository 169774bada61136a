// The built-in demo: the generator's simulator folder, built into a database
// by the command line's build exactly as a first run does.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <filesystem>
#include <map>
#include <regex>
#include <set>
#include <sstream>

#include "app/settings_file.h"
#include "cli_commands.h"
#include "database/airport_search.h"
#include "database/database_files.h"
#include "database/scenery_config.h"
#include "demo_data.h"
#include "demo_folder.h"
#include "extras/taxi_route.h"
#include "io/file_io.h"
#include "io/text_encoding.h"
#include "scenery/file_bytes.h"
#include "scenery/magnetic_variation.h"
#include "simlink/scripted_flight.h"
#include "testing/json_value.h"
#include "testing/label_check.h"
#include "testing/temp_folder.h"

namespace tarmaq {
namespace {

namespace fs = std::filesystem;
using demo::AirportSize;
using demo::DemoData;

std::string Run_Cli(const std::string& app, const std::string& command, std::vector<std::string> args,
                    int expected_code = 0) {
    cli::Options o;
    o.AppFolder = app;
    o.Command = command;
    o.Args = std::move(args);
    std::ostringstream out, err;
    EXPECT_EQ(cli::Run(o, out, err), expected_code) << err.str();
    return out.str();
}

// Every file below root by its path relative to root.
std::map<std::string, std::vector<uint8_t>> Tree(const std::string& root) {
    std::map<std::string, std::vector<uint8_t>> files;
    for (const auto& e : fs::recursive_directory_iterator(root))
        if (e.is_regular_file()) files[fs::relative(e.path(), root).generic_string()] = *Read_Whole_File(e.path().string());
    return files;
}

struct DemoBuild {
    testing::TempFolder Dir;
    DemoData Data;
    demo::DemoFolder Made;
    std::string Sim = Dir / "FS2002";
    std::string App = Dir / "app";
    std::string BuildOutput;
    std::vector<AirportRecord> Db;
    int32_t AirspaceFileCount = 0;

    DemoBuild() {
        std::string error;
        EXPECT_TRUE(demo::Read_Demo_Data(demo::Default_Data_Folder(), Data, error)) << error;
        EXPECT_TRUE(demo::Write_Demo_Folder(Data, Sim, Made, error)) << error;
        fs::create_directories(App);
        BuildOutput = Run_Cli(App, "build", {Sim});
        SettingsRecord s;
        EXPECT_EQ(Read_Config_File(Join_Path(App, kSettingsFileName), s), SettingsReadResult::Ok);
        AirspaceFileCount = s.AirspaceFileCount;
        AirportDb read;
        EXPECT_EQ(Read_Airport_Db(Join_Path(App, kDatabaseFileName), s.AirportCount, read), DbReadResult::Ok);
        Db = read.Records();
        Db.resize(static_cast<size_t>(s.AirportCount));
    }
    const AirportRecord* Find(const std::string& icao) const {
        auto it = std::find_if(Db.begin(), Db.end(), [&](const AirportRecord& a) { return a.Icao == icao; });
        return it == Db.end() ? nullptr : &*it;
    }
};

class DemoGenerator : public ::testing::Test {
protected:
    static void SetUpTestSuite() { build_ = new DemoBuild; }
    static void TearDownTestSuite() {
        delete build_;
        build_ = nullptr;
    }
    static DemoBuild* build_;
};
DemoBuild* DemoGenerator::build_ = nullptr;

TEST_F(DemoGenerator, EveryAirportOfTheDataIsInTheDatabaseOnce) {
    const DemoBuild& b = *build_;
    ASSERT_EQ(b.Data.Airports.size(), 266u);
    EXPECT_EQ(b.BuildOutput, "266 airports, 10 airspace files\n");
    ASSERT_EQ(b.Db.size(), b.Data.Airports.size());
    std::map<std::string, int> seen;
    for (const AirportRecord& a : b.Db) ++seen[a.Icao];
    for (const demo::DemoAirport& a : b.Data.Airports) {
        EXPECT_EQ(seen[a.Icao], 1) << a.Icao;
        const AirportRecord* r = b.Find(a.Icao);
        ASSERT_NE(r, nullptr) << a.Icao;
        EXPECT_EQ(r->Name, Utf8_To_Windows1252(a.Name));
        // The format's steps: 90/10001750 degree of latitude, 360/2^32 of longitude.
        EXPECT_NEAR(r->Latitude, a.Latitude, 5e-6);
        EXPECT_NEAR(r->Longitude, a.Longitude, 1e-7);
    }
    for (const char* icao : {"KSEA", "KPDX", "KORD", "KMDW", "KSFO", "KOAK", "KLAX", "KSNA", "KJFK", "KLGA", "EGLL",
                             "EGKK", "LFPG", "LFPO", "EHAM", "EHRD", "EDDF", "EDDK"})
        EXPECT_NE(b.Find(icao), nullptr) << icao;
    for (const demo::DemoRegion& r : b.Data.Regions) {
        EXPECT_NE(b.Find(r.Departure), nullptr) << r.Code;
        EXPECT_NE(b.Find(r.Destination), nullptr) << r.Code;
    }
    // Accented names reach the database in Windows-1252.
    const AirportRecord* orleans = b.Find("LFOZ");
    ASSERT_NE(orleans, nullptr);
    EXPECT_NE(orleans->Name.find("Orl\xE9" "ans"), std::string::npos) << orleans->Name;
}

// The README's typing examples on the demo's lists (database order, as the
// boxes hold them): an ICAO code, a name's start and a part of a name pick
// Seattle-Tacoma; "tacoma", which a name starts with, picks Tacoma Narrows.
TEST_F(DemoGenerator, TheReadmesTypedExamplesPickWhatTheySay) {
    std::vector<std::string> items;
    for (const AirportRecord& a : build_->Db) items.push_back(Airport_Item_Text(a.Name, a.Icao));
    const std::pair<const char*, const char*> examples[] = {
        {"ksea", "Seattle-Tacoma International Airport (KSEA)"},
        {"seattle", "Seattle-Tacoma International Airport (KSEA)"},
        {"tacoma int", "Seattle-Tacoma International Airport (KSEA)"},
        {"tacoma", "Tacoma Narrows Airport (KTIW)"},
        {"portland", "Portland International Airport (KPDX)"},
    };
    for (const auto& [typed, item] : examples) {
        const int i = Find_Airport_Item(items, typed);
        ASSERT_GE(i, 0) << typed;
        EXPECT_EQ(items[static_cast<size_t>(i)], item) << typed;
    }
}

TEST_F(DemoGenerator, SeattleRunwaysHaveTheirMagneticHeadingsAndEnds) {
    const AirportRecord* ksea = build_->Find("KSEA");
    ASSERT_NE(ksea, nullptr);
    ASSERT_EQ(ksea->RunwayCount, 3);
    // True 180 less the local variation of about 15 degrees east (truncated to 14).
    struct Case {
        const char* Primary;
        const char* Reciprocal;
        double PrimaryLat, ReciprocalLat;
    } cases[] = {{"16R", "34L", 47.463799, 47.440498}, {"16L", "34R", 47.463799, 47.431198}, {"16C", "34C", 47.463799, 47.438}};
    for (const Case& c : cases) {
        auto it = std::find_if(ksea->Runways.begin(), ksea->Runways.begin() + ksea->RunwayCount,
                               [&](const RunwayRecord& r) { return r.PrimaryId == c.Primary; });
        ASSERT_NE(it, ksea->Runways.begin() + ksea->RunwayCount) << c.Primary;
        EXPECT_EQ(it->ReciprocalId, c.Reciprocal);
        EXPECT_GE(it->PrimaryMagHeading, 160) << c.Primary;
        EXPECT_LE(it->PrimaryMagHeading, 170) << c.Primary;
        EXPECT_EQ(it->ReciprocalMagHeading, it->PrimaryMagHeading + 180) << c.Primary;
        // The decoder shortens a runway by 30 m at each end: within 0.0004 degree of the real ends.
        EXPECT_NEAR(it->PrimaryLat, c.PrimaryLat, 0.0004) << c.Primary;
        EXPECT_NEAR(it->ReciprocalLat, c.ReciprocalLat, 0.0004) << c.Primary;
        EXPECT_GT(it->PrimaryLat, it->ReciprocalLat) << "16 points south: its primary end is the northern one";
    }
    // The made-up ILS of the longest runway, one for each direction.
    ASSERT_EQ(ksea->IlsCount, 2);
    EXPECT_EQ(ksea->Ils[0].Ident, "ISEA");
    EXPECT_EQ(ksea->Ils[0].MagHeading, 166);
    EXPECT_EQ(ksea->Ils[1].MagHeading, 346);
}

// kHz of a frequency text such as 118.3.
int Khz(const std::string& text) { return static_cast<int>(std::lround(std::stod(text) * 1000)); }

TEST_F(DemoGenerator, LargeAirportsHaveTaxiwaysGatesIlsAndMadeUpFrequencies) {
    const DemoBuild& b = *build_;
    int large = 0;
    for (const demo::DemoAirport& data : b.Data.Airports) {
        const AirportRecord* a = b.Find(data.Icao);
        ASSERT_NE(a, nullptr);
        if (data.Size != AirportSize::Large) {
            if (data.Size == AirportSize::Small) {
                EXPECT_EQ(a->TaxiSegmentCount, 0) << data.Icao;
            }
            continue;
        }
        ++large;
        SCOPED_TRACE(data.Icao);
        std::set<int32_t> kinds;
        std::set<std::string> runway_labels;
        for (int i = 0; i < a->RunwayCount; ++i) runway_labels.insert("Runway " + a->Runways[static_cast<size_t>(i)].PrimaryId);
        for (const TaxiSegment& s : a->TaxiSegments) {
            kinds.insert(s.Kind);
            ASSERT_GE(s.FromPoint, 0);
            ASSERT_LT(s.FromPoint, a->TaxiPointCount);
            ASSERT_GE(s.ToPoint, 0);
            ASSERT_LT(s.ToPoint, s.Kind == 2 ? a->ParkingCount : a->TaxiPointCount);
            if (s.Kind == 0) {
                EXPECT_TRUE(std::isupper(static_cast<unsigned char>(s.Label[0]))) << s.Label;
            } else if (s.Kind == 1) {
                EXPECT_TRUE(runway_labels.count(s.Label)) << s.Label;
            }
        }
        EXPECT_EQ(kinds, (std::set<int32_t>{0, 1, 2}));
        EXPECT_GE(a->ParkingCount, 4);
        for (const ParkingSpot& p : a->Parking) EXPECT_EQ(p.Label.rfind("GATE ", 0), 0u) << p.Label;
        EXPECT_GE(a->IlsCount, 2);
        EXPECT_EQ(a->IlsCount % 2, 0) << "each main runway has a localizer for each direction";
        for (int i = 0; i < a->IlsCount; ++i) {
            const int khz = Khz(a->Ils[static_cast<size_t>(i)].Frequency);
            EXPECT_TRUE(khz >= 108100 && khz <= 111950 && (khz / 100) % 2 == 1) << khz;
        }
        struct Band {
            const std::string& Freq;
            int Low, High;
        } bands[] = {{a->Type6Freq, 118000, 121975}, {a->GroundFreq, 121600, 121975}, {a->ClearanceFreq, 118000, 136975},
                     {a->ApproachFreq, 118000, 136975}, {a->DepartureFreq, 118000, 136975},
                     // the data's ATIS may be a VOR's voice channel, as at KSFO (113.7)
                     {a->AtisFreq, 108000, 136975},
                     {a->CenterFreq, 118000, 136975}};
        for (const Band& band : bands) {
            ASSERT_FALSE(band.Freq.empty());
            EXPECT_GE(Khz(band.Freq), band.Low) << band.Freq;
            EXPECT_LE(Khz(band.Freq), band.High) << band.Freq;
        }
    }
    EXPECT_EQ(large, 42);
    // The data's own frequencies stay: KPDX's ATIS.
    EXPECT_EQ(b.Find("KPDX")->AtisFreq, "120.625");
}

// Degrees of latitude from p to the segment a-b, longitudes scaled to the
// same length (flat earth, fine over an airport).
double Degrees_To_Segment(double lat, double lon, double alat, double alon, double blat, double blon) {
    const double k = std::cos(lat * 3.14159265358979 / 180);
    const double px = (lon - alon) * k, py = lat - alat, dx = (blon - alon) * k, dy = blat - alat;
    const double len2 = dx * dx + dy * dy;
    const double t = len2 == 0 ? 0 : std::clamp((px * dx + py * dy) / len2, 0.0, 1.0);
    return std::hypot(px - t * dx, py - t * dy);
}

// The stand-in simulator's sample flight; nullopt, with a test failure, when
// it cannot be read.
std::optional<ScriptedFlight> Takeoff_Flight() {
    const auto text = Read_Whole_File(std::string(TARMAQ_SOURCE_DIR) + "/tools/standin-sim/ksea_takeoff.flight");
    if (!text) {
        ADD_FAILURE() << "ksea_takeoff.flight cannot be read";
        return std::nullopt;
    }
    std::string error;
    auto flight = Parse_Flight_Script(std::string(text->begin(), text->end()), error);
    if (!flight) ADD_FAILURE() << error;
    return flight;
}

// The stand-in simulator's sample flight is the demo's: every second of its
// ground part lies on a taxiway, a runway or a gate of the demo's KSEA, and
// it takes off from 16L.
TEST_F(DemoGenerator, TheStandInFlightTaxisOnSeattlesLayoutAndTakesOffFrom16L) {
    const AirportRecord* ksea = build_->Find("KSEA");
    ASSERT_NE(ksea, nullptr);
    const auto flight = Takeoff_Flight();
    ASSERT_TRUE(flight);
    const auto runway_16l = std::find_if(ksea->Runways.begin(), ksea->Runways.begin() + ksea->RunwayCount,
                                         [](const RunwayRecord& r) { return r.PrimaryId == "16L"; });
    ASSERT_NE(runway_16l, ksea->Runways.begin() + ksea->RunwayCount);
    const auto gate = std::find_if(ksea->Parking.begin(), ksea->Parking.begin() + ksea->ParkingCount,
                                   [](const ParkingSpot& p) { return p.Label == "GATE A 5"; });
    ASSERT_NE(gate, ksea->Parking.begin() + ksea->ParkingCount);
    const AircraftSample start = Flight_At(*flight, 0);
    EXPECT_LT(Degrees_To_Segment(start.Latitude, start.Longitude, gate->Latitude, gate->Longitude, gate->Latitude,
                                 gate->Longitude),
              1e-4);

    // About 20 m, a taxiway's width: a sample may cut a corner.
    constexpr double kOnTheWay = 2e-4;
    constexpr double kGroundS = 170;  // cleared for take-off
    for (double t = 0; t <= kGroundS; t += 1) {
        const AircraftSample a = Flight_At(*flight, t);
        double nearest = 1e9;
        auto near = [&](double alat, double alon, double blat, double blon) {
            nearest = std::min(nearest, Degrees_To_Segment(a.Latitude, a.Longitude, alat, alon, blat, blon));
        };
        for (int32_t i = 0; i < ksea->TaxiSegmentCount; ++i) {
            const TaxiSegment& s = ksea->TaxiSegments[i];
            const TaxiPoint& from = ksea->TaxiPoints[s.FromPoint];
            if (s.Kind == 2) {
                const ParkingSpot& p = ksea->Parking[s.ToPoint];
                near(from.Latitude, from.Longitude, p.Latitude, p.Longitude);
            } else {
                const TaxiPoint& to = ksea->TaxiPoints[s.ToPoint];
                near(from.Latitude, from.Longitude, to.Latitude, to.Longitude);
            }
        }
        for (int32_t i = 0; i < ksea->RunwayCount; ++i) {
            const RunwayRecord& r = ksea->Runways[i];
            near(r.PrimaryLat, r.PrimaryLon, r.ReciprocalLat, r.ReciprocalLon);
        }
        EXPECT_LT(nearest, kOnTheWay) << "at " << t << " s: " << a.Latitude << " " << a.Longitude;
    }
    // Lined up on 16L heading south, then down its centre line and away.
    const AircraftSample lined_up = Flight_At(*flight, kGroundS);
    EXPECT_NEAR(lined_up.HeadingDeg, 180, 1e-9);
    for (double t = kGroundS; t <= kGroundS + 40; t += 5) {
        const AircraftSample a = Flight_At(*flight, t);
        EXPECT_LT(Degrees_To_Segment(a.Latitude, a.Longitude, runway_16l->PrimaryLat, runway_16l->PrimaryLon,
                                     runway_16l->ReciprocalLat, runway_16l->ReciprocalLon),
                  kOnTheWay)
            << "at " << t << " s";
    }
    EXPECT_LT(Flight_At(*flight, Flight_Duration(*flight)).Latitude, runway_16l->ReciprocalLat);
}

// The demo's largest airports (most gates and taxi paths) at the detail
// levels, on the command line's picture and a larger window: decluttered, no
// two texts overlap, and the texts the chart shows are kept.
TEST_F(DemoGenerator, DeclutteredChartsOfTheLargestAirportsHaveNoOverlappingTexts) {
    std::vector<const AirportRecord*> largest;
    for (const AirportRecord& a : build_->Db) largest.push_back(&a);
    std::stable_sort(largest.begin(), largest.end(), [](const AirportRecord* a, const AirportRecord* b) {
        return a->ParkingCount + a->TaxiSegmentCount > b->ParkingCount + b->TaxiSegmentCount;
    });
    largest.resize(5);
    int crowded = 0;
    for (const AirportRecord* a : largest) {
        for (int16_t level = 36; level <= 42; ++level) {
            for (const auto& [width, height] : {std::pair{800, 600}, {1280, 960}}) {
                SCOPED_TRACE(a->Icao + " at level " + std::to_string(level) + " on " + std::to_string(width));
                const testing::LabelCheck check =
                    testing::Check_Labels(*a, testing::Chart_View_At(a->Latitude, a->Longitude, level, width, height));
                crowded += check.SeedOverlaps > 0;
                EXPECT_EQ(check.Overlaps, 0) << check.FirstOverlap;
                EXPECT_EQ(check.NamesOnRunways, 0);
                EXPECT_TRUE(check.MissingTaxiwayNames.empty()) << check.MissingTaxiwayNames.front();
                EXPECT_TRUE(check.MissingRunwayEnds.empty()) << check.MissingRunwayEnds.front();
                EXPECT_GE(check.Kept(), 0.9) << check.KeptDistinct << " of " << check.SeedDistinct;
            }
        }
    }
    // Most of them are crowded with the layers' own places.
    EXPECT_GT(crowded, 35);
}

// The clearance the stand-in flight taxis by: from gate A 5 to 16L via T1,
// A6, A and A1. The route and the flight's ground part keep to each other.
TEST_F(DemoGenerator, TheTaxiRouteOfTheTakeOffClearanceFollowsTheStandInFlight) {
    const AirportRecord* ksea = build_->Find("KSEA");
    ASSERT_NE(ksea, nullptr);
    const auto flight = Takeoff_Flight();
    ASSERT_TRUE(flight);
    const RouteResult r = Plan_Taxi_Route(*ksea, "GATE A 5", "16L", {"T1", "A6", "A", "A1"});
    ASSERT_TRUE(r.Ok()) << r.Message;
    EXPECT_EQ(r.Route.Taxiways, (std::vector<std::string>{"T1", "A6", "A", "A1"}));
    // The same way without the list: it is also the shortest.
    EXPECT_EQ(Plan_Taxi_Route(*ksea, "GATE A 5", "16L").Route.Taxiways, r.Route.Taxiways);
    const std::vector<RoutePoint>& route = r.Route.Points;
    ASSERT_GE(route.size(), 2u);

    constexpr double kOnTheWay = 2e-4;  // about 20 m
    constexpr double kAtTheRunwayS = 150, kLinedUpS = 158;
    for (double t = 0; t <= kAtTheRunwayS; t += 1) {
        const AircraftSample a = Flight_At(*flight, t);
        double nearest = 1e9;
        for (size_t i = 0; i + 1 < route.size(); ++i)
            nearest = std::min(nearest, Degrees_To_Segment(a.Latitude, a.Longitude, route[i].Latitude,
                                                           route[i].Longitude, route[i + 1].Latitude,
                                                           route[i + 1].Longitude));
        EXPECT_LT(nearest, kOnTheWay) << "the flight at " << t << " s is off the route";
    }
    for (const RoutePoint& p : route) {
        double nearest = 1e9;
        for (double t = 0; t < kLinedUpS; t += 1) {
            const AircraftSample a = Flight_At(*flight, t), b = Flight_At(*flight, t + 1);
            nearest = std::min(nearest, Degrees_To_Segment(p.Latitude, p.Longitude, a.Latitude, a.Longitude,
                                                           b.Latitude, b.Longitude));
        }
        // The flight cuts the corners, by up to about 25 m.
        EXPECT_LT(nearest, 1.5 * kOnTheWay)
            << "the route at " << p.Latitude << " " << p.Longitude << " is off the flight";
    }
    // It ends on 16L where the flight turns onto it, and holds short of it there.
    const AircraftSample at_runway = Flight_At(*flight, kAtTheRunwayS);
    EXPECT_LT(std::hypot(route.back().Latitude - at_runway.Latitude, route.back().Longitude - at_runway.Longitude),
              kOnTheWay);
    ASSERT_EQ(r.Route.HoldShorts.size(), 1u);
    EXPECT_EQ(r.Route.HoldShorts[0].Designation, "16L/34R");
}

// tarmaq-cli route on the demo's database: the JSON, the picture and the exit
// codes of a name the airport lacks and of a network that does not connect.
TEST_F(DemoGenerator, TheCommandLinePrintsTheRouteAndSaysWhyThereIsNone) {
    cli::Options o;
    o.AppFolder = build_->App;
    o.Command = "route";
    o.Args = {"KSEA", "GATE A 5", "16L"};
    o.Via = "T1,A6,A,A1";
    o.SvgFile = build_->Dir / "route.svg";
    // Close enough in that a picture centred on the airport would cut the route off.
    o.Zoom = 42;
    o.HasZoom = true;
    std::ostringstream out, err;
    ASSERT_EQ(cli::Run(o, out, err), 0) << err.str();
    const auto doc = testing::Parse_Json(out.str());
    ASSERT_TRUE(doc) << out.str();
    EXPECT_EQ((*doc)["Airport"].Str, "KSEA");
    EXPECT_EQ((*doc)["From"].Str, "GATE A 5");
    EXPECT_EQ((*doc)["To"].Str, "16L");
    const AirportRecord* ksea = build_->Find("KSEA");
    ASSERT_NE(ksea, nullptr);
    const RouteResult planned = Plan_Taxi_Route(*ksea, "GATE A 5", "16L", {"T1", "A6", "A", "A1"});
    ASSERT_EQ((*doc)["Points"].Items.size(), planned.Route.Points.size());
    EXPECT_EQ((*doc)["Points"][0]["Latitude"].Num, planned.Route.Points[0].Latitude);
    EXPECT_EQ((*doc)["Points"][0]["Longitude"].Num, planned.Route.Points[0].Longitude);
    std::vector<std::string> taxiways;
    for (const auto& t : (*doc)["Taxiways"].Items) taxiways.push_back(t.Str);
    EXPECT_EQ(taxiways, (std::vector<std::string>{"T1", "A6", "A", "A1"}));
    ASSERT_EQ((*doc)["HoldShort"].Items.size(), 1u);
    EXPECT_EQ((*doc)["HoldShort"][0]["Runway"].Str, "16L/34R");
    EXPECT_EQ((*doc)["LengthFt"].Num, std::llrint(planned.Route.LengthFt));
    // From the gate's own position: the link to T1 counts.
    EXPECT_GT(planned.Route.LengthFt, Plan_Taxi_Route(*ksea, "47.455454,-122.303608", "16L").Route.LengthFt);
    const auto svg = Read_Whole_File(o.SvgFile);
    ASSERT_TRUE(svg);
    const std::string picture(svg->begin(), svg->end());
    // The whole route is in the picture, which is centred on it.
    const std::regex magenta(R"re(<line x1="([-\d.]+)" y1="([-\d.]+)" x2="([-\d.]+)" y2="([-\d.]+)" stroke="#ff00ff")re");
    int route_lines = 0;
    for (auto it = std::sregex_iterator(picture.begin(), picture.end(), magenta); it != std::sregex_iterator(); ++it) {
        ++route_lines;
        for (int i : {1, 3}) EXPECT_TRUE(std::stod((*it)[i]) >= 0 && std::stod((*it)[i]) <= 800) << (*it)[0];
        for (int i : {2, 4}) EXPECT_TRUE(std::stod((*it)[i]) >= 0 && std::stod((*it)[i]) <= 600) << (*it)[0];
    }
    EXPECT_EQ(route_lines, static_cast<int>(planned.Route.Points.size()) - 1);
    EXPECT_NE(picture.find("stroke=\"#dc0000\""), std::string::npos);
    EXPECT_NE(picture.find("Route: T1 A6 A A1 -&gt; 16L</text>"), std::string::npos);
    EXPECT_NE(err.str().find(" at zoom level 42 written to "), std::string::npos);
    // Without --zoom, the level where the layout of a large airport fits.
    cli::Options unzoomed = o;
    unzoomed.Zoom = 9;
    unzoomed.HasZoom = false;
    std::ostringstream unzoomed_out, unzoomed_err;
    ASSERT_EQ(cli::Run(unzoomed, unzoomed_out, unzoomed_err), 0) << unzoomed_err.str();
    EXPECT_NE(unzoomed_err.str().find(" at zoom level 38 written to "), std::string::npos);

    struct Failing {
        std::vector<std::string> Args;
        std::string Via;
        int Code;
        std::string Named;
    } failing[] = {
        {{"KSEA", "GATE Q 5", "16L"}, "", 2, "\"GATE Q 5\""},
        {{"KSEA", "GATE A 5", "16X"}, "", 2, "\"16X\""},
        {{"KSEA", "#100000", "16L"}, "", 2, "\"#100000\""},
        {{"KSEA", "GATE A 5", "16L"}, "T1,Q9", 2, "\"Q9\""},
        {{"KSEA", "GATE A 5", "16L"}, "T1,A1", 3, "beyond taxiway T1"},
        {{"ZZZZ", "GATE A 5", "16L"}, "", 1, "No airport with the ICAO code ZZZZ"},
    };
    for (const Failing& f : failing) {
        cli::Options bad = o;
        bad.Args = f.Args;
        bad.Via = f.Via;
        bad.SvgFile.clear();
        std::ostringstream bad_out, bad_err;
        EXPECT_EQ(cli::Run(bad, bad_out, bad_err), f.Code) << f.Args[1] << " " << f.Args[2] << " " << f.Via;
        EXPECT_NE(bad_err.str().find(f.Named), std::string::npos) << bad_err.str();
        EXPECT_EQ(bad_out.str(), "");
    }
}

TEST_F(DemoGenerator, TheSearchAroundSeattleAndPortlandFindsEveryClass) {
    const std::string json = Run_Cli(build_->App, "airspaces", {"KSEA", "KPDX"});
    auto doc = testing::Parse_Json(json);
    ASSERT_TRUE(doc);
    std::map<std::string, int> dep, dest;
    for (const auto& a : (*doc)["DepartureAirspaces"].Items) ++dep[a["ClassText"].Str];
    for (const auto& a : (*doc)["DestinationAirspaces"].Items) ++dest[a["ClassText"].Str];
    EXPECT_EQ(dep, (std::map<std::string, int>{{"ARTCC/FIR", 1},
                                               {"Airspace Class B", 3},
                                               {"Airspace Class D", 1},
                                               {"TRACON (Departure/Approach)", 1}}));
    EXPECT_EQ(dest, (std::map<std::string, int>{{"ARTCC/FIR", 1}, {"Airspace Class C", 1}, {"TRACON (Departure/Approach)", 1}}));
    const auto& centre = (*doc)["DepartureAirspaces"][0];
    EXPECT_EQ(centre["AirspaceName"].Str, "SEATTLE CENTER (ZSE)");
    EXPECT_EQ(centre["FrequencyLabel"].Str, "SEATTLE CENTER");
    // The class B's shelves are drawn with arcs and lines about a centre.
    std::set<double> kinds;
    for (const auto& a : (*doc)["DepartureAirspaces"].Items)
        if (a["ClassText"].Str == "Airspace Class B")
            for (const auto& p : a["Points"].Items) kinds.insert(p["Kind"].Num);
    EXPECT_EQ(kinds, (std::set<double>{0, 1, 2, 3, 4, 5}));
}

TEST_F(DemoGenerator, SceneryAreasMagdecAndFilesAreThoseOfARealInstallation) {
    const DemoBuild& b = *build_;
    std::vector<SceneryArea> areas(1);
    int16_t count = 0;
    ASSERT_EQ(Read_Scenery_Cfg(b.Sim + "/scenery.cfg", areas, count), SceneryCfgResult::Ok);
    ASSERT_EQ(count, static_cast<int16_t>(b.Data.Regions.size() + 3));
    EXPECT_EQ(areas[0].Title, "Default Terrain");
    EXPECT_EQ(areas[1].Local, "Scenery\\NAPN");
    EXPECT_EQ(areas[static_cast<size_t>(count) - 2].Title, "Addon Scenery");
    Resolve_Scenery_Paths(areas, count, b.Sim, Root_Drive_List());
    for (int16_t i = 0; i + 1 < count; ++i) EXPECT_FALSE(areas[static_cast<size_t>(i)].Local.empty()) << areas[static_cast<size_t>(i)].Title;
    EXPECT_EQ(areas[static_cast<size_t>(count) - 1].Local, "") << "the last area names no folder";
    EXPECT_EQ(b.AirspaceFileCount, 10);  // one boundary file per region and the centres'

    const auto tree = Tree(b.Sim);
    for (const char* name : {"FS2002.EXE", "Scenery/MAGDEC.BGL", "Scenery/NAPN/scenery/AP9414.BGL",
                             "Scenery/NAPN/scenery/ap9415.bgl", "Scenery/NAPN/scenery/Ap9416.Bgl",
                             "Scenery/NAPN/scenery/BNDY9414.BGL", "Scenery/NAPN/scenery/TX9414.bgl",
                             "Scenery/World/scenery/BNDY0000.BGL", "Addon Scenery/scenery/ga_napn.bgl"})
        EXPECT_TRUE(tree.count(name)) << name;

    // magdec.bgl read as the program reads it holds the model's values.
    FileBytes file;
    MagvarGrid grid{};
    ASSERT_EQ(Read_Magdec(b.Sim + "/Scenery/MAGDEC.BGL", file, grid), MagdecResult::Loaded);
    for (auto [lat, lon] : {std::pair{47, 238}, {51, 0}, {42, 272}, {-90, 0}, {90, 359}})
        EXPECT_EQ(grid[static_cast<size_t>(lon * 181 + lat + 90)],
                  demo::Magdec_Raw(b.Data.Magvar[static_cast<size_t>(lon)][static_cast<size_t>(lat + 90)]))
            << lat << " " << lon;
    EXPECT_EQ(grid[238 * 181 + 47 + 90], 2689);  // 14.77 degrees east
}

TEST_F(DemoGenerator, TwoRunsGiveTheSameFolderAndTheSameDatabase) {
    const DemoBuild& first = *build_;
    DemoBuild second;
    EXPECT_EQ(Tree(first.Sim), Tree(second.Sim));
    EXPECT_EQ(*Read_Whole_File(Join_Path(first.App, kDatabaseFileName)),
              *Read_Whole_File(Join_Path(second.App, kDatabaseFileName)));
    // The airspace file list names the same files of each folder.
    std::vector<std::string> a, b;
    int32_t count_a = first.AirspaceFileCount, count_b = second.AirspaceFileCount;
    ASSERT_EQ(Read_Airspace_Files(Join_Path(first.App, kAirspaceListFileName), count_a, a), DbReadResult::Ok);
    ASSERT_EQ(Read_Airspace_Files(Join_Path(second.App, kAirspaceListFileName), count_b, b), DbReadResult::Ok);
    ASSERT_EQ(a.size(), b.size());
    for (size_t i = 0; i < a.size(); ++i)
        EXPECT_EQ(a[i].substr(std::min(a[i].size(), To_Lower(first.Sim).size())),
                  b[i].substr(std::min(b[i].size(), To_Lower(second.Sim).size())));
}

TEST(DemoMagdec, RawValuesAreStepsOf360Over65536WithHalfCircleAsMinus32768) {
    struct Case {
        double Degrees;
        int16_t Raw;
    } cases[] = {{0, 0}, {14.77, 2689}, {-3.9, -710}, {179.89, 32748}, {180, -32768}, {-180, -32768}, {-179.99, -32766}};
    for (const Case& c : cases) EXPECT_EQ(demo::Magdec_Raw(c.Degrees), c.Raw) << c.Degrees;
}

TEST(DemoData, CsvFieldsFollowQuotingAndLineEnds) {
    std::vector<std::vector<std::string>> rows;
    std::string error;
    ASSERT_TRUE(demo::Parse_Csv("a,b,c\r\n1,\"Luton, Bedfordshire\",\"say \"\"hi\"\"\"\n,,\n", rows, error));
    EXPECT_EQ(rows, (std::vector<std::vector<std::string>>{
                        {"a", "b", "c"}, {"1", "Luton, Bedfordshire", "say \"hi\""}, {"", "", ""}}));
    EXPECT_FALSE(demo::Parse_Csv("a,b\n\"open,2\n", rows, error));
    EXPECT_NE(error.find("never closed"), std::string::npos) << error;
}

// A copy of the data folder with one file replaced.
struct DamagedData {
    testing::TempFolder Dir;
    explicit DamagedData(const std::string& file, const std::string& text) {
        for (const auto& e : fs::directory_iterator(demo::Default_Data_Folder()))
            if (e.path().extension() == ".csv") fs::copy_file(e.path(), fs::path(Dir.Path()) / e.path().filename());
        if (!file.empty()) Dir.Write(file, text);
    }
};

TEST(DemoData, DamagedDataIsRefusedWithTheFileAndLine) {
    struct Case {
        const char* File;
        std::string Text;
        const char* Message;
    } cases[] = {
        {"runways.csv", "icao,end1_ident\nKSEA,16L\n", "runways.csv: no column end2_ident"},
        {"airports.csv",
         "icao,region,name,city,country,latitude,longitude,elevation_ft,size\nKSEA,PNW,X,Y,US,47.4,-122.3,433,huge\n",
         "airports.csv line 2: size is not large, medium or small"},
        {"airports.csv", "icao,region,name,city,country,latitude,longitude,elevation_ft,size\nKSEA,PNW,X,Y,US,north,-122.3,4,large\n",
         "airports.csv line 2: latitude is not a number"},
        {"airports.csv", "icao,region,name,city,country,latitude,longitude,elevation_ft,size\nKSEA,PNW,X\n",
         "airports.csv line 2: has 3 fields, the header has 9"},
        {"frequencies.csv", "icao,type,mhz\nKSEA,TWR,119.9.1\n", "frequencies.csv line 2: mhz is not a frequency"},
        {"regions.csv", "", "regions.csv: no header line"},
        {"magvar_grid.csv", "lon,lat0\n0,1\n", "magvar_grid.csv: no column lat-90"},
    };
    for (const Case& c : cases) {
        DamagedData d(c.File, c.Text);
        DemoData data;
        std::string error;
        EXPECT_FALSE(demo::Read_Demo_Data(d.Dir.Path(), data, error)) << c.File;
        EXPECT_EQ(error.rfind(c.Message, 0), 0u) << error;
    }
    DamagedData missing("", "");
    fs::remove(fs::path(missing.Dir.Path()) / "runways.csv");
    DemoData data;
    std::string error;
    EXPECT_FALSE(demo::Read_Demo_Data(missing.Dir.Path(), data, error));
    EXPECT_EQ(error.rfind("runways.csv: cannot be read", 0), 0u) << error;
}

TEST(DemoFolderWriter, AFolderHoldingFilesIsLeftAlone) {
    testing::TempFolder dir;
    dir.Write("FS2002/mine.txt", std::string("keep me"));
    DemoData data;
    std::string error;
    ASSERT_TRUE(demo::Read_Demo_Data(demo::Default_Data_Folder(), data, error)) << error;
    demo::DemoFolder made;
    EXPECT_FALSE(demo::Write_Demo_Folder(data, dir / "FS2002", made, error));
    EXPECT_NE(error.find("not an empty folder"), std::string::npos) << error;
    EXPECT_EQ(Tree(dir / "FS2002").size(), 1u);
    EXPECT_EQ(*Read_Whole_File(dir / "FS2002/mine.txt"), (std::vector<uint8_t>{'k', 'e', 'e', 'p', ' ', 'm', 'e'}));
}

}  // namespace
}  // namespace tarmaq

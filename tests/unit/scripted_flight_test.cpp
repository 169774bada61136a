// The stand-in simulator's flight script: reading it, refusing what is not a
// flight, and the aircraft between and beyond its samples.
#include <gtest/gtest.h>

#include <string>

#include "io/file_io.h"
#include "simlink/scripted_flight.h"

namespace tarmaq {
namespace {

ScriptedFlight Parse(const std::string& text) {
    std::string error;
    auto flight = Parse_Flight_Script(text, error);
    EXPECT_TRUE(flight) << error;
    return flight.value_or(ScriptedFlight{});
}

TEST(ScriptedFlight, ReadsSamplesCommentsAndBlankLines) {
    const ScriptedFlight f = Parse(
        "# KSEA\r\n"
        "\n"
        "0    47.4490 -122.3093  350 1013.25  # parked\n"
        "  10\t+47.4500 -122.3093 370 1013.0\n");
    ASSERT_EQ(f.Points.size(), 2u);
    EXPECT_EQ(f.Points[1].TimeS, 10);
    EXPECT_EQ(f.Points[0].Sample.Latitude, 47.4490);
    EXPECT_EQ(f.Points[1].Sample.Latitude, 47.4500);
    EXPECT_EQ(f.Points[0].Sample.Longitude, -122.3093);
    EXPECT_EQ(f.Points[1].Sample.HeadingDeg, 10);  // 370 wraps
    EXPECT_EQ(f.Points[0].Sample.PressureMb, 1013.25);
    EXPECT_EQ(Flight_Duration(f), 10);
}

TEST(ScriptedFlight, RefusesWhatIsNotAFlight) {
    const struct {
        const char* text;
        const char* error;
    } cases[] = {
        {"", "no samples"},
        {"# only a comment\n", "no samples"},
        {"0 47 -122 90\n", "line 1: expected time, latitude, longitude, heading and pressure"},
        {"0 47 -122 90 1013 5\n", "line 1: expected time, latitude, longitude, heading and pressure"},
        {"0 47 -122 90 1013\nx 47 -122 90 1013\n", "line 2: not a number"},
        {"0 47N -122 90 1013\n", "line 1: not a number"},
        {"0 47 +-122 90 1013\n", "line 1: not a number"},
        {"0 47 -122 90 nan\n", "line 1: not a number"},
        {"5 47 -122 90 1013\n5 47 -122 90 1013\n", "line 2: time does not increase"},
        {"0 91 -122 90 1013\n", "line 1: value out of range"},
        {"0 47 -181 90 1013\n", "line 1: value out of range"},
        {"0 47 -122 90 0\n", "line 1: value out of range"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        std::string error;
        EXPECT_FALSE(Parse_Flight_Script(c.text, error));
        EXPECT_EQ(error, c.error);
    }
}

TEST(ScriptedFlight, InterpolatesBetweenSamplesAndHoldsBeyondThem) {
    const ScriptedFlight f = Parse(
        "10 47.0 179.0 350 1000\n"
        "20 48.0 -179.0 30 1010\n"
        "30 48.0 -179.0 30 1010\n");
    const struct {
        double t, lat, lon, heading, pressure;
    } cases[] = {
        {0, 47.0, 179.0, 350, 1000},  // before the start: the first sample
        {10, 47.0, 179.0, 350, 1000},
        {12.5, 47.25, 179.5, 0, 1002.5},  // across north and across the date line
        {15, 47.5, -180.0, 10, 1005},
        {20, 48.0, -179.0, 30, 1010},
        {25, 48.0, -179.0, 30, 1010},
        {99, 48.0, -179.0, 30, 1010},  // after the end: the last
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.t);
        const AircraftSample s = Flight_At(f, c.t);
        EXPECT_NEAR(s.Latitude, c.lat, 1e-9);
        EXPECT_NEAR(s.Longitude, c.lon, 1e-9);
        EXPECT_NEAR(s.HeadingDeg, c.heading, 1e-9);
        EXPECT_NEAR(s.PressureMb, c.pressure, 1e-9);
    }
}

TEST(ScriptedFlight, TheSampleFlightIsATaxiAndTakeOffAtSeattle) {
    const auto text = Read_Whole_File(std::string(TARMAQ_SOURCE_DIR) + "/tools/standin-sim/ksea_takeoff.flight");
    ASSERT_TRUE(text);
    const ScriptedFlight f = Parse(std::string(text->begin(), text->end()));
    ASSERT_GE(f.Points.size(), 5u);
    const AircraftSample gate = Flight_At(f, 0);
    EXPECT_NEAR(gate.Latitude, 47.4490, 0.02);
    EXPECT_NEAR(gate.Longitude, -122.3093, 0.02);
    const AircraftSample last = Flight_At(f, Flight_Duration(f));
    EXPECT_LT(last.Latitude, gate.Latitude - 0.05);  // gone south, off runway 16L
}

}  // namespace
}  // namespace tarmaq

#include "options/frequencies_text.h"

#include <gtest/gtest.h>

#include "testing/chart_fixtures.h"

namespace tarmaq {
namespace {

TEST(ChartFrequencies, EightLinesInOrderWithoutATrailingBreak) {
    AirportRecord a = testing::Chart_Airport("KSEA", "Seattle-Tacoma Intl", 47.45, -122.3);
    a.AtisFreq = "118";
    a.ClearanceFreq = "128";
    a.GroundFreq = "121.7";
    a.Type6Freq = "999.9";  // never shown
    a.DepartureFreq = "119.2";
    a.ApproachFreq = "";
    a.CenterFreq = "125.6";
    EXPECT_EQ(Frequencies_Text(a),
              "Airport: Seattle-Tacoma Intl\r\n"
              "ICAO_ID: KSEA\r\n"
              "ATIS Frequency: 118\r\n"
              "Clearance Frequency: 128\r\n"
              "Ground Frequency: 121.7\r\n"
              "Departure Frequency: 119.2\r\n"
              "Approach Frequency: \r\n"
              "Center Frequency: 125.6");
}

TEST(ChartFrequencies, AnAirportWithoutFrequenciesStillShowsEveryLine) {
    const std::string text = Frequencies_Text(AirportRecord{});
    EXPECT_EQ(text,
              "Airport: \r\nICAO_ID: \r\nATIS Frequency: \r\nClearance Frequency: \r\nGround Frequency: \r\n"
              "Departure Frequency: \r\nApproach Frequency: \r\nCenter Frequency: ");
}

}  // namespace
}  // namespace tarmaq

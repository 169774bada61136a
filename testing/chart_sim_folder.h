// A simulator folder holding two small airports for the tests that go from
// the scenery to the chart: the departure has an east-west runway through its
// reference point and a frequency, the destination has no runway.
#pragma once

#include <string>

#include "testing/sim_folder_writer.h"

namespace tarmaq::testing {

struct ChartSimAirports {
    static constexpr const char* kDepartureIcao = "TQDP";
    static constexpr const char* kDepartureName = "Tarmaq Test Field";
    static constexpr double kDepartureLat = 10.0;
    static constexpr double kDepartureLon = 20.0;
    // Runway 09/27, centred on the reference point, heading true east.
    static constexpr int kRunwayLengthFt = 6000;
    static constexpr double kAtisMhz = 127.85;
    static constexpr const char* kDestinationIcao = "TQDS";
    static constexpr const char* kDestinationName = "Other Test Field";
    static constexpr double kDestinationLat = 10.5;
    static constexpr double kDestinationLon = 21.0;
    // The stand-in's aircraft standing still 0.05 degree north of the
    // departure's reference point, heading east, at 1013.25 mb (raw 16212).
    static constexpr double kStillPlaneLat = kDepartureLat + 0.05;
    static constexpr double kStillPlaneLon = kDepartureLon;
};

// That standing aircraft as a stand-in simulator's flight script.
inline std::string Still_Flight() {
    const std::string place =
        std::to_string(ChartSimAirports::kStillPlaneLat) + " " + std::to_string(ChartSimAirports::kStillPlaneLon);
    return "0 " + place + " 90 1013.25\n1000 " + place + " 90 1013.25\n";
}

// The folder: fs2002.exe, scenery.cfg with one area whose one scenery file
// holds both airports, and a magdec.bgl without variation. With taxiways,
// the departure also has taxiway A 180 m north of its runway, joined to the
// runway's ends by A1 (west) and A2 (east), and GATE A 1 north of A's middle.
SimFolder Chart_Sim_Folder(bool with_taxiways = false);

}  // namespace tarmaq::testing

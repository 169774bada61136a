#include "testing/chart_sim_folder.h"

#include "testing/airport_section_writer.h"

namespace tarmaq::testing {

namespace {

TaxiwayGroupDesc Departure_Taxiways() {
    // The runway's ends lie 884 m either side of the reference point: 6000 ft
    // less the decoder's shortening of 60 m, halved.
    constexpr float kEnd = 884, kNorth = 180;
    TaxiPointsBlock points{{{1, -kEnd, kNorth}, {1, 0, kNorth}, {1, kEnd, kNorth}, {1, -kEnd, 0}, {1, kEnd, 0}}};
    ParkingBlock spots{{{0, 300, 25, 12, 1, 0}}};  // GATE A 1
    SegmentsBlock segments{{{0, 0, 1, 0}, {0, 1, 2, 0}, {0, 0, 3, 1}, {0, 2, 4, 2}, {2, 1, 0, 0}}};
    NamesBlock names{{"A", "A1", "A2"}};
    return {{points, spots, segments, names}};
}

}  // namespace

SimFolder Chart_Sim_Folder(bool with_taxiways) {
    using A = ChartSimAirports;
    AirportDesc departure{.Name = A::kDepartureName,
                          .Records = {
                              PositionDesc{A::kDepartureLat, A::kDepartureLon},
                              IcaoDesc{A::kDepartureIcao},
                              FrequencyDesc{1, Mhz_To_Raw(A::kAtisMhz)},
                              RunwayDesc{.Latitude = A::kDepartureLat,
                                         .Longitude = A::kDepartureLon,
                                         .TrueHeading = 90,
                                         .LengthFt = A::kRunwayLengthFt,
                                         .Number = 9},
                          }};
    if (with_taxiways) departure.Records.push_back(Departure_Taxiways());
    AirportDesc destination{.Name = A::kDestinationName,
                            .Records = {
                                PositionDesc{A::kDestinationLat, A::kDestinationLon},
                                IcaoDesc{A::kDestinationIcao},
                            }};
    SimFolder folder;
    folder.Areas = {{"Test Area", "Scenery\\Test", "Scenery/Test/Scenery",
                     {{"airports.bgl", Airport_File(One_Block({departure, destination}))}}}};
    return folder;
}

}  // namespace tarmaq::testing

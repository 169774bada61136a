#include "testing/chart_sim_folder.h"

#include "testing/airport_section_writer.h"

namespace tarmaq::testing {

SimFolder Chart_Sim_Folder() {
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

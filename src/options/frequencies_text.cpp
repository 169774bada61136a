#include "options/frequencies_text.h"

namespace tarmaq {

std::string Frequencies_Text(const AirportRecord& airport) {
    return "Airport: " + airport.Name + "\r\n" +
           "ICAO_ID: " + airport.Icao + "\r\n" +
           "ATIS Frequency: " + airport.AtisFreq + "\r\n" +
           "Clearance Frequency: " + airport.ClearanceFreq + "\r\n" +
           "Ground Frequency: " + airport.GroundFreq + "\r\n" +
           "Departure Frequency: " + airport.DepartureFreq + "\r\n" +
           "Approach Frequency: " + airport.ApproachFreq + "\r\n" +
           "Center Frequency: " + airport.CenterFreq;
}

}  // namespace tarmaq

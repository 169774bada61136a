// The committed real-world data the demo is made from (demo/data/*.csv):
// regions, airports, runways, frequencies and the magnetic variation grid.
// Texts stay UTF-8 here; the scenery writer converts them.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace tarmaq::demo {

struct DemoRegion {
    std::string Code;  // PNW, CHI, ...
    std::string Name;
    double CentreLat = 0, CentreLon = 0;
    double South = 0, North = 0, West = 0, East = 0;
    std::string Departure, Destination;  // the region's suggested pair
};

enum class AirportSize { Large, Medium, Small };

struct DemoAirport {
    std::string Icao, Region, Name, City, Country;
    double Latitude = 0, Longitude = 0;
    int32_t ElevationFt = 0;
    AirportSize Size = AirportSize::Small;
};

struct DemoRunway {
    std::string Icao, End1, End2;
    double End1Lat = 0, End1Lon = 0, End2Lat = 0, End2Lon = 0;
    double HeadingTrue = 0;  // from end 1 to end 2
    int32_t EndsDistanceFt = 0, LengthFt = 0, WidthFt = 0;
    std::string Surface;
    std::optional<int32_t> End1ElevationFt, End2ElevationFt;
};

struct DemoFrequency {
    std::string Icao, Type;  // ATIS, CLD, GND, TWR, APP, DEP, UNICOM
    int32_t Khz = 0;         // 118.5 MHz is 118500
};

struct DemoData {
    std::vector<DemoRegion> Regions;
    std::vector<DemoAirport> Airports;
    std::vector<DemoRunway> Runways;
    std::vector<DemoFrequency> Frequencies;
    // Degrees east for each longitude 0..359, latitudes -90..90.
    std::vector<std::array<double, 181>> Magvar;
};

// The data folder compiled in (the repository's demo/data).
std::string Default_Data_Folder();

// Reads the five files. False with a message naming the file and line when one
// is missing or a row does not parse.
bool Read_Demo_Data(const std::string& folder, DemoData& data, std::string& error);

// Splits CSV text into rows of fields (RFC 4180 quoting, "\n" or "\r\n" line
// ends). False with a message for an unclosed quote.
bool Parse_Csv(const std::string& text, std::vector<std::vector<std::string>>& rows, std::string& error);

}  // namespace tarmaq::demo

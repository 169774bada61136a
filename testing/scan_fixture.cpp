#include "testing/scan_fixture.h"

#include "scenery/bgl_header.h"

namespace tarmaq::testing {

void ScanFixture::Build_Mode() {
    State.FirstRun = true;
    State.DatabaseReady = false;
}

void ScanFixture::Search_Mode(double departure_lat, double departure_lon, double destination_lat,
                              double destination_lon) {
    State.FirstRun = false;
    State.DatabaseReady = true;
    State.DepartureAirport.Latitude = departure_lat;
    State.DepartureAirport.Longitude = departure_lon;
    State.DestinationAirport.Latitude = destination_lat;
    State.DestinationAirport.Longitude = destination_lon;
}

SceneryScanContext ScanFixture::Context() {
    return SceneryScanContext{
        .File = File,
        .CurrentFile = CurrentFile,
        .FirstRun = State.FirstRun,
        .DatabaseReady = State.DatabaseReady,
        .MagvarGrid = State.MagvarGrid,
        .AirportDb = State.AirportDb.Records(),
        .AirportDbCount = State.AirportDbCount,
        .AirspaceFiles = State.AirspaceFiles,
        .AirspaceFileListCount = State.AirspaceFileListCount,
        .DepartureAirport = State.DepartureAirport,
        .DestinationAirport = State.DestinationAirport,
        .DepartureAirspaces = State.DepartureAirspaces,
        .DestinationAirspaces = State.DestinationAirspaces,
        .DecimalSeparator = State.DecimalSeparator,
    };
}

void ScanFixture::Read(const std::vector<uint8_t>& bytes) { Read(bytes.data(), bytes.size()); }

void ScanFixture::Read(const uint8_t* data, size_t size) {
    File.Assign(data, size);
    Read_Bgl_Header(Context());
}

}  // namespace tarmaq::testing

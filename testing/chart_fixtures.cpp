#include "testing/chart_fixtures.h"

#include <cmath>

#include "model/geodesy.h"

namespace tarmaq::testing {

AirportRecord Chart_Airport(const std::string& icao, const std::string& name, double lat, double lon) {
    AirportRecord airport;
    airport.Icao = icao;
    airport.Name = name;
    airport.Latitude = lat;
    airport.Longitude = lon;
    return airport;
}

void Add_Runway(AirportRecord& airport, const std::string& primary_id, double primary_lat, double primary_lon,
                int16_t primary_heading, const std::string& reciprocal_id, double reciprocal_lat,
                double reciprocal_lon, int16_t reciprocal_heading, int32_t length_ft) {
    RunwayRecord runway;
    runway.PrimaryId = primary_id;
    runway.PrimaryLat = primary_lat;
    runway.PrimaryLon = primary_lon;
    runway.PrimaryMagHeading = primary_heading;
    runway.ReciprocalId = reciprocal_id;
    runway.ReciprocalLat = reciprocal_lat;
    runway.ReciprocalLon = reciprocal_lon;
    runway.ReciprocalMagHeading = reciprocal_heading;
    runway.LengthFt = length_ft;
    Append_With_Spare(airport.Runways, airport.RunwayCount, runway);
}

void Add_Ils(AirportRecord& airport, const std::string& ident, double lat, double lon, int16_t mag_heading,
             const std::string& frequency) {
    Append_With_Spare(airport.Ils, airport.IlsCount, IlsRecord{ident, lat, lon, mag_heading, frequency});
}

int32_t Add_Taxi_Point(AirportRecord& airport, double lat, double lon) {
    airport.TaxiPoints.push_back(TaxiPoint{0, lat, lon});
    return airport.TaxiPointCount++;
}

int32_t Add_Parking(AirportRecord& airport, const std::string& label, double lat, double lon) {
    airport.Parking.push_back(ParkingSpot{label, lat, lon, 50});
    return airport.ParkingCount++;
}

void Add_Segment(AirportRecord& airport, int32_t kind, int32_t from, int32_t to, const std::string& label) {
    airport.TaxiSegments.push_back(TaxiSegment{kind, from, to, label});
    ++airport.TaxiSegmentCount;
}

AirspacePoint Item(uint8_t kind, double lat, double lon, int32_t radius) { return {kind, lat, lon, radius}; }

AirspaceRecord& Add_Airspace(AirspaceList& list, const std::string& class_text,
                             const std::vector<AirspacePoint>& items) {
    AirspaceRecord record;
    record.ClassText = class_text;
    for (const AirspacePoint& item : items) Append_With_Spare(record.Points, record.PointCount, item);
    return Append_With_Spare(list.Items, list.Count, record);
}

AirportRecord Generated_Airport(double lat, double lon, int grid_side, int parking_spots, int runways) {
    AirportRecord airport = Chart_Airport("GENA", "Generated International", lat, lon);
    const double step = 0.03 / grid_side;  // the grid spans about 1.8 nm
    const double south = lat - 0.015;
    const double west = lon - 0.015;
    for (int row = 0; row < grid_side; ++row) {
        for (int col = 0; col < grid_side; ++col) Add_Taxi_Point(airport, south + row * step, west + col * step);
    }
    const std::string names[] = {"A", "B", "C", "D", "E", "F", " ", ""};
    for (int row = 0; row < grid_side; ++row) {
        for (int col = 0; col < grid_side; ++col) {
            const int here = row * grid_side + col;
            const std::string& name = names[(row + col) % 8];
            if (col + 1 < grid_side) Add_Segment(airport, (row % 5 == 0) ? 1 : 0, here, here + 1, name);
            if (row + 1 < grid_side) Add_Segment(airport, 0, here, here + grid_side, name);
        }
    }
    for (int i = 0; i < parking_spots; ++i) {
        const int col = i % grid_side;
        const double offset = (i / grid_side + 1) * step / 3;
        std::string label = "G";
        label += std::to_string(i + 1);
        const int spot = Add_Parking(airport, label, south - offset, west + col * step);
        Add_Segment(airport, 2, col, spot, "");
    }
    for (int i = 0; i < runways; ++i) {
        const double angle = kPi * i / runways;
        const double dlat = 0.014 * std::cos(angle);
        const double dlon = 0.014 * std::sin(angle);
        const auto heading = static_cast<int16_t>(std::lrint(180.0 * i / runways));
        const std::string id = std::to_string(heading / 10 == 0 ? 36 : heading / 10);
        Add_Runway(airport, id, lat - dlat, lon - dlon, heading, id + "R", lat + dlat, lon + dlon,
                   static_cast<int16_t>(heading + 180), 8000 + 100 * i);
        Add_Ils(airport, "I" + id, lat - dlat, lon - dlon, heading == 0 ? 360 : heading, "110.3");
    }
    return airport;
}

AirspaceList Generated_Airspaces(double lat, double lon, int records) {
    AirspaceList list;
    const char* classes[] = {kClassB, kClassC, kClassD, kClassArtcc, kClassTracon};
    for (int i = 0; i < records; ++i) {
        const double d = 0.05 + 0.01 * (i % 40);
        const double clat = lat + 0.2 * ((i % 7) - 3);
        const double clon = lon + 0.2 * ((i % 5) - 2);
        Add_Airspace(list, classes[i % 5],
                     {Item(kCentre, clat, clon), Item(kCircle, 0, 0, 5 + i % 20), Item(kStartPoint, clat + d, clon),
                      Item(kClockwiseArc, clat, clon + d), Item(kLine, clat - d, clon + d),
                      Item(kCounterClockwiseArc, clat - d, clon - d), Item(kLine, clat + d, clon)});
    }
    return list;
}

}  // namespace tarmaq::testing

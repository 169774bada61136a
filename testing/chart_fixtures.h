// Airports and airspace lists built in memory for the chart's tests and
// benchmarks, one readable call per element.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "model/airport_record.h"
#include "model/airspace_record.h"

namespace tarmaq::testing {

// An airport with no elements yet, at the given reference point.
AirportRecord Chart_Airport(const std::string& icao, const std::string& name, double lat, double lon);

void Add_Runway(AirportRecord& airport, const std::string& primary_id, double primary_lat, double primary_lon,
                int16_t primary_heading, const std::string& reciprocal_id, double reciprocal_lat,
                double reciprocal_lon, int16_t reciprocal_heading, int32_t length_ft = 5000);
void Add_Ils(AirportRecord& airport, const std::string& ident, double lat, double lon, int16_t mag_heading,
             const std::string& frequency);
// Returns the index of the new element.
int32_t Add_Taxi_Point(AirportRecord& airport, double lat, double lon);
int32_t Add_Parking(AirportRecord& airport, const std::string& label, double lat, double lon);
void Add_Segment(AirportRecord& airport, int32_t kind, int32_t from, int32_t to, const std::string& label);

// A shape item; kinds as AirspacePointKind.
AirspacePoint Item(uint8_t kind, double lat = 0, double lon = 0, int32_t radius = 0);
AirspaceRecord& Add_Airspace(AirspaceList& list, const std::string& class_text,
                             const std::vector<AirspacePoint>& items);

// A large airport for benchmarks: a square grid of taxi points around
// (lat, lon) joined into rows and columns, parking spots along its edges with
// a segment each, runways across it and an ILS at each runway's primary end.
AirportRecord Generated_Airport(double lat, double lon, int grid_side, int parking_spots, int runways);
// Airspaces around a point mixing every shape kind and class.
AirspaceList Generated_Airspaces(double lat, double lon, int records);

}  // namespace tarmaq::testing

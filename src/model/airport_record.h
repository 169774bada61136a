// One complete airport as the database, the chart and the files hold it.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace tarmaq {

// Runways and Ils grow one element at a time and keep one empty spare element
// after the last filled one (count + 1 elements). TaxiPoints, Parking and
// TaxiSegments hold exactly count elements. An empty vector stands for an
// array that was never created; the database file writes it as 0, 0.

struct RunwayRecord {
    std::string PrimaryId;
    std::string ReciprocalId;
    double PrimaryLat = 0;
    double PrimaryLon = 0;
    double ReciprocalLat = 0;
    double ReciprocalLon = 0;
    int32_t ElevationFt = 0;
    int16_t PrimaryMagHeading = 0;
    int16_t ReciprocalMagHeading = 0;
    int32_t LengthFt = 0;
    int32_t WidthFt = 0;
    bool operator==(const RunwayRecord&) const = default;
};

struct IlsRecord {
    std::string Ident;
    double Latitude = 0;
    double Longitude = 0;
    int16_t MagHeading = 0;
    std::string Frequency;
    bool operator==(const IlsRecord&) const = default;
};

struct TaxiPoint {
    int32_t Flags = 0;
    double Latitude = 0;
    double Longitude = 0;
    bool operator==(const TaxiPoint&) const = default;
};

struct ParkingSpot {
    std::string Label;
    double Latitude = 0;
    double Longitude = 0;
    int32_t RadiusFt = 0;
    bool operator==(const ParkingSpot&) const = default;
};

struct TaxiSegment {
    int32_t Kind = 0;  // 0 taxi path, 1 runway path, 2 taxi point to parking spot
    int32_t FromPoint = 0;
    int32_t ToPoint = 0;
    std::string Label;
    bool operator==(const TaxiSegment&) const = default;
};

struct AirportRecord {
    std::string Name;
    std::string Icao;
    double Latitude = 0;
    double Longitude = 0;
    std::string ClearanceFreq;
    std::string GroundFreq;
    std::string Type6Freq;
    std::string DepartureFreq;
    std::string ApproachFreq;
    std::string CenterFreq;
    std::string AtisFreq;
    std::vector<RunwayRecord> Runways;
    int32_t RunwayCount = 0;
    std::vector<IlsRecord> Ils;
    int32_t IlsCount = 0;
    std::vector<TaxiPoint> TaxiPoints;
    int32_t TaxiPointCount = 0;
    std::vector<ParkingSpot> Parking;
    int32_t ParkingCount = 0;
    std::vector<TaxiSegment> TaxiSegments;
    int32_t TaxiSegmentCount = 0;
    bool operator==(const AirportRecord&) const = default;
};

// Appends one element to a list that keeps a spare element after its count:
// the list grows to count + 1 elements, slot count - 1 is filled, the spare is
// empty. Returns the filled slot.
template <class T>
T& Append_With_Spare(std::vector<T>& list, int32_t& count, const T& item) {
    ++count;
    list.resize(static_cast<size_t>(count) + 1);
    list[static_cast<size_t>(count) - 1] = item;
    return list[static_cast<size_t>(count) - 1];
}

}  // namespace tarmaq

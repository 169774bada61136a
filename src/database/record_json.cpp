#include "database/record_json.h"

#include <algorithm>

namespace tarmaq {

namespace {

// The first count elements (never the spare, never past the storage).
template <class T, class F>
void Write_Array(JsonWriter& json, const char* name, const std::vector<T>& items, int32_t count, F write) {
    json.Key(name);
    json.Begin_Array();
    size_t n = static_cast<size_t>(std::clamp<int64_t>(count, 0, static_cast<int64_t>(items.size())));
    for (size_t i = 0; i < n; ++i) write(items[i]);
    json.End_Array();
}

void Text(JsonWriter& j, const char* k, const std::string& v) { j.Key(k); j.Text(v); }
void Num(JsonWriter& j, const char* k, double v) { j.Key(k); j.Number(v); }
void Int(JsonWriter& j, const char* k, int64_t v) { j.Key(k); j.Number(v); }

}  // namespace

void Write_Airport_Json(JsonWriter& j, const AirportRecord& a) {
    j.Begin_Object();
    Text(j, "Name", a.Name);
    Text(j, "Icao", a.Icao);
    Num(j, "Latitude", a.Latitude);
    Num(j, "Longitude", a.Longitude);
    Text(j, "ClearanceFreq", a.ClearanceFreq);
    Text(j, "GroundFreq", a.GroundFreq);
    Text(j, "Type6Freq", a.Type6Freq);
    Text(j, "DepartureFreq", a.DepartureFreq);
    Text(j, "ApproachFreq", a.ApproachFreq);
    Text(j, "CenterFreq", a.CenterFreq);
    Text(j, "AtisFreq", a.AtisFreq);
    Write_Array(j, "Runways", a.Runways, a.RunwayCount, [&](const RunwayRecord& r) {
        j.Begin_Object();
        Text(j, "PrimaryId", r.PrimaryId);
        Text(j, "ReciprocalId", r.ReciprocalId);
        Num(j, "PrimaryLat", r.PrimaryLat);
        Num(j, "PrimaryLon", r.PrimaryLon);
        Num(j, "ReciprocalLat", r.ReciprocalLat);
        Num(j, "ReciprocalLon", r.ReciprocalLon);
        Int(j, "ElevationFt", r.ElevationFt);
        Int(j, "PrimaryMagHeading", r.PrimaryMagHeading);
        Int(j, "ReciprocalMagHeading", r.ReciprocalMagHeading);
        Int(j, "LengthFt", r.LengthFt);
        Int(j, "WidthFt", r.WidthFt);
        j.End_Object();
    });
    Int(j, "RunwayCount", a.RunwayCount);
    Write_Array(j, "Ils", a.Ils, a.IlsCount, [&](const IlsRecord& r) {
        j.Begin_Object();
        Text(j, "Ident", r.Ident);
        Num(j, "Latitude", r.Latitude);
        Num(j, "Longitude", r.Longitude);
        Int(j, "MagHeading", r.MagHeading);
        Text(j, "Frequency", r.Frequency);
        j.End_Object();
    });
    Int(j, "IlsCount", a.IlsCount);
    Write_Array(j, "TaxiPoints", a.TaxiPoints, a.TaxiPointCount, [&](const TaxiPoint& p) {
        j.Begin_Object();
        Int(j, "Flags", p.Flags);
        Num(j, "Latitude", p.Latitude);
        Num(j, "Longitude", p.Longitude);
        j.End_Object();
    });
    Int(j, "TaxiPointCount", a.TaxiPointCount);
    Write_Array(j, "Parking", a.Parking, a.ParkingCount, [&](const ParkingSpot& p) {
        j.Begin_Object();
        Text(j, "Label", p.Label);
        Num(j, "Latitude", p.Latitude);
        Num(j, "Longitude", p.Longitude);
        Int(j, "RadiusFt", p.RadiusFt);
        j.End_Object();
    });
    Int(j, "ParkingCount", a.ParkingCount);
    Write_Array(j, "TaxiSegments", a.TaxiSegments, a.TaxiSegmentCount, [&](const TaxiSegment& s) {
        j.Begin_Object();
        Int(j, "Kind", s.Kind);
        Int(j, "FromPoint", s.FromPoint);
        Int(j, "ToPoint", s.ToPoint);
        Text(j, "Label", s.Label);
        j.End_Object();
    });
    Int(j, "TaxiSegmentCount", a.TaxiSegmentCount);
    j.End_Object();
}

void Write_Airspace_Json(JsonWriter& j, const AirspaceRecord& a) {
    j.Begin_Object();
    Write_Array(j, "Points", a.Points, a.PointCount, [&](const AirspacePoint& p) {
        j.Begin_Object();
        Int(j, "Kind", p.Kind);
        Num(j, "Lat", p.Lat);
        Num(j, "Lon", p.Lon);
        Int(j, "Radius", p.Radius);
        j.End_Object();
    });
    Int(j, "PointCount", a.PointCount);
    Num(j, "CentreLat", a.CentreLat);
    Num(j, "CentreLon", a.CentreLon);
    Int(j, "MinAltitude", a.MinAltitude);
    Int(j, "MaxAltitude", a.MaxAltitude);
    Text(j, "FrequencyText", a.FrequencyText);
    Text(j, "ClassText", a.ClassText);
    Text(j, "AirspaceName", a.AirspaceName);
    Text(j, "FrequencyLabel", a.FrequencyLabel);
    j.End_Object();
}

void Write_Airspace_List_Json(JsonWriter& j, const AirspaceList& list) {
    j.Begin_Array();
    size_t n = static_cast<size_t>(std::clamp<int64_t>(list.Count, 0, static_cast<int64_t>(list.Items.size())));
    for (size_t i = 0; i < n; ++i) Write_Airspace_Json(j, list.Items[i]);
    j.End_Array();
}

}  // namespace tarmaq

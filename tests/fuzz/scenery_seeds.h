// Seeds shared by the scenery file fuzz targets, made by the testing/ writers,
// and the checks every target makes on what the walks produced.
#pragma once

#include <cstdint>
#include <cstdlib>
#include <vector>

#include "scenery/boundary_decoder.h"
#include "testing/airport_section_writer.h"
#include "testing/boundary_section_writer.h"
#include "testing/scan_fixture.h"
#include "testing/scenery_generator.h"

namespace tarmaq::fuzz {

// The two airports of decode mode; the boundary seeds hold airspaces around them.
inline constexpr double kDepartureLat = 46.24, kDepartureLon = 6.11;
inline constexpr double kDestinationLat = 43.66, kDestinationLon = 7.21;

inline std::vector<std::vector<uint8_t>> Scenery_Seeds() {
    using namespace tarmaq::testing;
    std::vector<std::vector<uint8_t>> seeds;
    seeds.push_back(Generated_Airport_File({.Airports = 3, .BigAirports = 1, .BigTaxiPoints = 30, .SmallTaxiPoints = 4}));
    seeds.push_back(Generated_Boundary_File({.Groups = 2, .EntriesPerGroup = 3, .PointsPerEntry = 4}, kDepartureLat, kDepartureLon));

    // Every kind of record in one file: both sections, odd records between.
    BglFile file;
    Add_Airport_Section(file, {{
        IndexBlockDesc{{AirportDesc{.Name = "Every Kind", .Records = {
            PositionDesc{kDepartureLat, kDepartureLon}, IcaoDesc{"lsgg"}, FrequencyDesc{1, Mhz_To_Raw(127.85)},
            FrequencyDesc{5, 0x121A000}, RawRecord{0x10003, std::vector<uint8_t>(8)}, RawRecord{0x10005, {}},
            RunwayDesc{.Latitude = kDepartureLat, .Longitude = kDepartureLon, .TrueHeading = 45, .LengthFt = 12800,
                       .Number = 5, .Designator = 1, .ElevationM = 430},
            IlsDesc{.Latitude = kDepartureLat, .Longitude = kDepartureLon, .TrueHeading = 45, .FrequencyRaw = Mhz_To_Raw(110.9), .Ident = "IGG"},
            IlsDesc{.TrueHeading = 225, .FrequencyRaw = Mhz_To_Raw(109.9), .Ident = "IGS"},
            IlsDesc{.Ident = "XX", .Kind = 2},
            TaxiwayGroupDesc{{TaxiPointsBlock{{{1, 10, 10}, {2, -10, 20}}}, ParkingBlock{{{5, 5, 20, 12, 3}}},
                              SegmentsBlock{{{0, 0, 1, 0}, {1, 0, 1, 0}, {2, 1, 0, 1}}}, NamesBlock{{"A", "B"}}}},
        }}, RawRecord{0x30003, std::vector<uint8_t>(8)}}},
    }});
    Add_Boundary_Section(file, {{
        BoundaryGroupDesc{{AirspaceEntryDesc{{
            NameItem{"BEFORE"}, Box_Around(kDepartureLat, kDepartureLon, 1), NameItem{"GENEVA"},
            FrequencyItem{Mhz_To_Raw(118.7), "APP"}, StartItem{46, 6, 0, 9500}, PointItem{kAirspaceLine, 46.5, 6.5},
            PointItem{kAirspaceCentre, 46.2, 6.1}, PointItem{kAirspaceClockwiseArc, 46.1, 6.2},
            PointItem{kAirspaceCounterClockwiseArc, 46.3, 6.0}, CircleItem{10, 0, 4000},
            RawRecord{kAirspaceUnused, std::vector<uint8_t>(4)}, EndItem{}}},
            RawRecord{0x30001, std::vector<uint8_t>(4)}}},
        AirspaceEntryDesc{{Box_Around(kDestinationLat, kDestinationLon, 2), NameItem{"NICE"}}},
        RawRecord{1, {7, 0, 0, 0}},
        BoundaryGroupDesc{{AirspaceEntryDesc{{BoxItem{40, 0, 50, 10}, NameItem{"BOTH"}}}}},
    }});
    seeds.push_back(file.Bytes());

    // The airport section last in the file, its extra slot a size word of
    // -16, then the same chain with three bytes of padding after it.
    for (std::vector<uint8_t> after : {std::vector<uint8_t>{0, 0, 0, 0, 0xF0, 0xFF, 0xFF, 0xFF}, std::vector<uint8_t>(3, 0)}) {
        BglFile last;
        Add_Boundary_Section(last, {{BoundaryGroupDesc{{AirspaceEntryDesc{{Box_Around(kDepartureLat, kDepartureLon, 1)}}}}}});
        AirportSectionDesc section = One_Block({AirportDesc{.Name = "Last", .Records = {IcaoDesc{"LAST"}}}});
        section.DataBlocksFirst = true;
        section.AfterBlocks = after;
        Add_Airport_Section(last, section);
        seeds.push_back(last.Bytes());
    }

    // An ILS record of size 40, too short for its identifier, then a taxiway
    // network running due south and due north.
    std::vector<uint8_t> short_ils(40, 0);
    short_ils[32] = 4;
    std::vector<TaxiPointDesc> meridian;
    std::vector<SegmentDesc> segments;
    for (int i = 0; i < 6; ++i) meridian.push_back({0, 0, -45.0f * static_cast<float>(i)});
    for (int i = 0; i < 5; ++i) segments.push_back(i % 2 ? SegmentDesc{0, i + 1, i, 0} : SegmentDesc{0, i, i + 1, 0});
    seeds.push_back(Airport_File(One_Block({AirportDesc{.Name = "Short Ils", .Records = {
        PositionDesc{47.449, -122.309}, RunwayDesc{.Latitude = 47.449, .Longitude = -122.309, .LengthFt = 9000, .Number = 16},
        RawRecord{0x10004, short_ils}, IcaoDesc{"KSEA"},
        TaxiwayGroupDesc{{TaxiPointsBlock{meridian}, SegmentsBlock{segments}, NamesBlock{{"T1"}}}},
    }}})));

    // Empty groups before entries around both airports, each taken by the walk
    // of every group (G x E); a circle and an arc beside the date line; and a
    // section ending the file with five bytes of padding.
    std::vector<SectionRecord> repeated(40, BoundaryGroupDesc{});
    for (int e = 0; e < 20; ++e)
        repeated.push_back(AirspaceEntryDesc{{BoxItem{40, 0, 50, 10}, NameItem{"E" + std::to_string(e)}, CircleItem{5, 0, 4000}}});
    repeated.push_back(AirspaceEntryDesc{{Box_Around(-17, 179.9, 1), PointItem{kAirspaceCentre, -17, 179.9},
                                          CircleItem{10, 0, 4000}, StartItem{-16.8333, 179.9, 0, 4000},
                                          PointItem{kAirspaceClockwiseArc, -17.1667, 179.9}}});
    seeds.push_back(Boundary_File({repeated, std::vector<uint8_t>(5, 0)}));
    return seeds;
}

// Stops the fuzzer when a list breaks the count-and-spare shape its readers rely on.
template <class T>
inline void Check_Spare_List(const std::vector<T>& list, int32_t count) {
    if (count < 0 || (count > 0 && list.size() != static_cast<size_t>(count) + 1)) std::abort();
}
template <class T>
inline void Check_Exact_List(const std::vector<T>& list, int32_t count) {
    if (count < 0 || list.size() != static_cast<size_t>(count)) std::abort();
}

inline void Check_Results(tarmaq::testing::ScanFixture& f) {
    AppState& s = f.State;
    Check_Spare_List(s.AirportDb.Records(), s.AirportDbCount);
    for (int32_t i = 0; i < s.AirportDbCount; ++i) {
        const AirportRecord& a = s.AirportDb.Records()[static_cast<size_t>(i)];
        Check_Spare_List(a.Runways, a.RunwayCount);
        Check_Spare_List(a.Ils, a.IlsCount);
        Check_Exact_List(a.TaxiPoints, a.TaxiPointCount);
        Check_Exact_List(a.Parking, a.ParkingCount);
        Check_Exact_List(a.TaxiSegments, a.TaxiSegmentCount);
    }
    Check_Spare_List(s.AirspaceFiles, s.AirspaceFileListCount);
    for (const AirspaceList* list : {&s.DepartureAirspaces, &s.DestinationAirspaces}) {
        Check_Spare_List(list->Items, list->Count);
        for (int32_t i = 0; i < list->Count; ++i)
            Check_Spare_List(list->Items[static_cast<size_t>(i)].Points, list->Items[static_cast<size_t>(i)].PointCount);
    }
}

}  // namespace tarmaq::fuzz

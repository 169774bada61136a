#include "testing/scenery_generator.h"

#include <string>

#include "scenery/boundary_decoder.h"
#include "testing/airport_section_writer.h"
#include "testing/boundary_section_writer.h"

namespace tarmaq::testing {

namespace {

// A small deterministic source of numbers, so generated files never change.
class Numbers {
public:
    uint32_t Next() {
        state_ = state_ * 6364136223846793005ull + 1442695040888963407ull;
        return static_cast<uint32_t>(state_ >> 33);
    }
    double Between(double low, double high) { return low + (high - low) * (Next() / 2147483648.0); }
    int Below(int n) { return static_cast<int>(Next() % static_cast<uint32_t>(n)); }

private:
    uint64_t state_ = 0x5EEDu;
};

std::string Ident(int n) {
    std::string s = "ZZZZ";
    for (int i = 3; i >= 0; --i, n /= 26) s[static_cast<size_t>(i)] = static_cast<char>('A' + n % 26);
    return s;
}

TaxiwayGroupDesc Taxiways(Numbers& numbers, int points, int runways) {
    TaxiPointsBlock p;
    for (int i = 0; i < points; ++i)
        p.Points.push_back({i, static_cast<float>(numbers.Between(-2000, 2000)), static_cast<float>(numbers.Between(-2000, 2000))});
    ParkingBlock parking;
    for (int i = 0; i < points / 8 + 1; ++i)
        parking.Spots.push_back({static_cast<float>(numbers.Between(-1500, 1500)), static_cast<float>(numbers.Between(-1500, 1500)),
                                 static_cast<float>(numbers.Between(10, 40)), 1 + numbers.Below(37), 1 + i});
    SegmentsBlock segments;
    const int names = 2 + points / 60;
    for (int i = 0; i + 1 < points; ++i) {
        const int kind = numbers.Below(10) == 0 ? 1 : 0;
        segments.Segments.push_back({kind, i, i + 1, kind == 1 ? numbers.Below(runways) : numbers.Below(names)});
    }
    for (int i = 0; i < static_cast<int>(parking.Spots.size()); ++i) segments.Segments.push_back({2, numbers.Below(points), i, 0});
    NamesBlock n;
    for (int i = 0; i < names; ++i) n.Names.push_back(std::string(1, static_cast<char>('A' + i % 26)) + std::to_string(i / 26));
    return {{p, parking, segments, n}};
}

AirportDesc Airport(Numbers& numbers, int index, int taxi_points) {
    AirportDesc a;
    a.Name = "Generated Field " + std::to_string(index);
    const double lat = numbers.Between(-60, 70), lon = numbers.Between(-180, 180);
    a.Records.emplace_back(PositionDesc{lat, lon});
    a.Records.emplace_back(IcaoDesc{Ident(index)});
    for (int type : {1, 5, 7, 8, 9, 10})
        a.Records.emplace_back(FrequencyDesc{type, Mhz_To_Raw(118 + numbers.Below(18000) / 1000.0)});
    const int runways = 1 + numbers.Below(4);
    for (int r = 0; r < runways; ++r) {
        const double heading = numbers.Between(0, 180);
        a.Records.emplace_back(RunwayDesc{.Latitude = lat, .Longitude = lon, .TrueHeading = heading,
                                       .LengthFt = 3000 + numbers.Below(9000), .WidthFt = 150,
                                       .Number = 1 + static_cast<int>(heading / 10), .Designator = numbers.Below(5),
                                       .ElevationM = numbers.Below(2000)});
        for (int i = numbers.Below(3); i > 0; --i)
            a.Records.emplace_back(IlsDesc{.Latitude = lat, .Longitude = lon, .TrueHeading = i == 1 ? heading : heading + 180,
                                        .FrequencyRaw = Mhz_To_Raw(108 + numbers.Below(40) * 0.05), .Ident = "I" + Ident(index)});
    }
    a.Records.emplace_back(Taxiways(numbers, taxi_points, runways));
    return a;
}

}  // namespace

std::vector<uint8_t> Generated_Airport_File(const AirportFileShape& shape) {
    Numbers numbers;
    AirportSectionDesc section;
    for (int i = 0; i < shape.Airports; ++i) {
        if (i % shape.AirportsPerBlock == 0) section.Blocks.emplace_back();
        const int points = i < shape.BigAirports ? shape.BigTaxiPoints : shape.SmallTaxiPoints;
        section.Blocks.back().Entries.push_back(Airport(numbers, i, points));
    }
    return Airport_File(section);
}

std::vector<uint8_t> Generated_Boundary_File(const BoundaryFileShape& shape, double latitude, double longitude) {
    Numbers numbers;
    BoundarySectionDesc section;
    int entry = 0;
    for (int g = 0; g < shape.Groups; ++g) {
        BoundaryGroupDesc group;
        for (int e = 0; e < shape.EntriesPerGroup; ++e, ++entry) {
            const bool around = entry % 10 == 0;
            const double lat = around ? latitude : numbers.Between(-60, 70);
            const double lon = around ? longitude : numbers.Between(-170, 170);
            const double half = numbers.Between(0.2, 3);
            AirspaceEntryDesc a;
            a.Items.emplace_back(BoxItem{lat - half, lon - half, lat + half, lon + half});
            a.Items.emplace_back(NameItem{"GENERATED AIRSPACE " + std::to_string(entry)});
            a.Items.emplace_back(FrequencyItem{Mhz_To_Raw(118 + numbers.Below(18000) / 1000.0), "APPROACH"});
            a.Items.emplace_back(FrequencyItem{Mhz_To_Raw(118 + numbers.Below(18000) / 1000.0), "DEPARTURE"});
            a.Items.emplace_back(StartItem{lat + half * 0.9, lon, 0, 10000 + 1000 * numbers.Below(8)});
            for (int p = 0; p < shape.PointsPerEntry; ++p) {
                const int kind = p % 6 == 5 ? kAirspaceCentre : kAirspaceLine;
                a.Items.emplace_back(PointItem{kind, lat + numbers.Between(-half, half), lon + numbers.Between(-half, half)});
            }
            if (entry % 7 == 0) a.Items.emplace_back(CircleItem{5 + numbers.Below(30), 0, 4000});
            a.Items.emplace_back(EndItem{});
            group.Records.push_back(a);
        }
        section.Records.push_back(group);
    }
    return Boundary_File(section);
}

}  // namespace tarmaq::testing

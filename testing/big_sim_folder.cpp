#include "testing/big_sim_folder.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <memory>
#include <vector>

#include "database/selection_window.h"
#include "io/file_io.h"
#include "testing/airport_section_writer.h"
#include "testing/boundary_section_writer.h"
#include "testing/seeded_random.h"
#include "testing/sim_folder_writer.h"
#include "testing/synthetic_database.h"

namespace tarmaq::testing {

namespace {

constexpr double kPi = 3.14159265358979;
constexpr double kMetresPerDegree = 60 * 1852.0;

int32_t Frequency_Raw(const std::string& mhz) { return Mhz_To_Raw(std::strtod(mhz.c_str(), nullptr)); }

// Metres east and north of the reference point, on the flat approximation the
// synthetic airports are laid out with.
void Offset_Metres(const AirportRecord& a, double lat, double lon, float& east, float& north) {
    north = static_cast<float>((lat - a.Latitude) * kMetresPerDegree);
    east = static_cast<float>((lon - a.Longitude) * kMetresPerDegree * std::cos(a.Latitude * kPi / 180));
}

RunwayDesc Runway_Desc(const RunwayRecord& r) {
    RunwayDesc d;
    d.Latitude = (r.PrimaryLat + r.ReciprocalLat) / 2;
    d.Longitude = (r.PrimaryLon + r.ReciprocalLon) / 2;
    const double east = (r.ReciprocalLon - r.PrimaryLon) * std::cos(d.Latitude * kPi / 180);
    d.TrueHeading = std::fmod(std::atan2(east, r.ReciprocalLat - r.PrimaryLat) * 180 / kPi + 360, 360);
    d.LengthFt = r.LengthFt;
    d.WidthFt = r.WidthFt;
    d.Number = std::atoi(r.PrimaryId.c_str());
    const char suffix = r.PrimaryId.empty() ? '\0' : r.PrimaryId.back();
    d.Designator = suffix == 'L' ? 1 : suffix == 'R' ? 2 : suffix == 'C' ? 3 : 0;
    d.ElevationM = static_cast<int32_t>(std::lrint(r.ElevationFt * 0.3048));
    return d;
}

TaxiwayGroupDesc Taxiway_Desc(const AirportRecord& a) {
    TaxiPointsBlock points;
    for (const TaxiPoint& p : a.TaxiPoints) {
        TaxiPointDesc d;
        d.Flags = p.Flags;
        Offset_Metres(a, p.Latitude, p.Longitude, d.EastM, d.NorthM);
        points.Points.push_back(d);
    }
    ParkingBlock parking;
    for (size_t i = 0; i < a.Parking.size(); ++i) {
        ParkingDesc d;
        Offset_Metres(a, a.Parking[i].Latitude, a.Parking[i].Longitude, d.EastM, d.NorthM);
        d.RadiusM = static_cast<float>(a.Parking[i].RadiusFt * 0.3048);
        d.NameCode = 12 + static_cast<int32_t>(i % 4);  // GATE A to GATE D
        d.Number = static_cast<int32_t>(i) + 1;
        parking.Spots.push_back(d);
    }
    // Taxi paths name their taxiway through the names block, runway paths their
    // runway by its place, parking paths carry a number.
    SegmentsBlock segments;
    NamesBlock names;
    std::map<std::string, int32_t> name_index;
    for (const TaxiSegment& s : a.TaxiSegments) {
        SegmentDesc d{s.Kind, s.FromPoint, s.ToPoint, 0};
        if (s.Kind == 0) {
            auto [at, added] = name_index.try_emplace(s.Label, static_cast<int32_t>(names.Names.size()));
            if (added) names.Names.push_back(s.Label);
            d.NameIndex = at->second;
        } else if (s.Kind == 1) {
            for (int32_t r = 0; r < a.RunwayCount; ++r)
                if (s.Label == "Runway " + a.Runways[static_cast<size_t>(r)].PrimaryId) d.NameIndex = r;
        } else {
            d.NameIndex = std::atoi(s.Label.c_str());
        }
        segments.Segments.push_back(d);
    }
    return {{std::move(points), std::move(parking), std::move(segments), std::move(names)}};
}

// The scenery file entry of a synthetic airport.
AirportDesc Airport_Desc(const AirportRecord& a) {
    AirportDesc d;
    d.Name = a.Name;
    d.Records = {PositionDesc{a.Latitude, a.Longitude}, IcaoDesc{a.Icao}};
    const std::pair<int32_t, const std::string*> frequencies[] = {
        {1, &a.AtisFreq},      {5, &a.GroundFreq},    {6, &a.Type6Freq},  {7, &a.ClearanceFreq},
        {8, &a.ApproachFreq},  {9, &a.DepartureFreq}, {10, &a.CenterFreq}};
    for (const auto& [type, mhz] : frequencies)
        if (!mhz->empty()) d.Records.push_back(FrequencyDesc{type, Frequency_Raw(*mhz)});
    // Each ILS follows the runway it serves.
    for (int32_t i = 0; i < a.RunwayCount; ++i) {
        const RunwayDesc runway = Runway_Desc(a.Runways[static_cast<size_t>(i)]);
        d.Records.push_back(runway);
        if (i < a.IlsCount) {
            const IlsRecord& ils = a.Ils[static_cast<size_t>(i)];
            d.Records.push_back(IlsDesc{ils.Latitude, ils.Longitude, runway.TrueHeading, Frequency_Raw(ils.Frequency),
                                        ils.Ident, 4});
        }
    }
    if (a.TaxiPointCount > 0) d.Records.push_back(Taxiway_Desc(a));
    return d;
}

const char* const kClassNames[] = {"CLASS B", "CLASS C", "CLASS D", "TMA", "CTR", "RESTRICTED"};

// One airspace entry about a point: a circle or a polygon of line and arc
// points inside its box; frequency_label non-empty gives it a frequency.
AirspaceEntryDesc Airspace_Entry(SeededRandom& rnd, double lat, double lon, double half_degrees, int32_t max_altitude,
                                 const std::string& name, const std::string& frequency_label, int32_t points) {
    AirspaceEntryDesc e;
    e.Items.push_back(Box_Around(lat, lon, half_degrees));
    e.Items.push_back(NameItem{name});
    if (!frequency_label.empty())
        e.Items.push_back(FrequencyItem{Mhz_To_Raw(118 + 0.025 * rnd.Range(0, 759)), frequency_label});
    if (points == 0) {
        e.Items.push_back(PointItem{0x12001, lat, lon});
        e.Items.push_back(CircleItem{static_cast<int32_t>(half_degrees * 60 * 0.9), 0, max_altitude});
    } else {
        const double r = half_degrees * 0.9;
        e.Items.push_back(StartItem{lat + r, lon, 0, max_altitude});
        for (int32_t i = 1; i <= points; ++i) {
            const double angle = 2 * kPi * i / points;
            const int32_t kind = rnd.Chance(0.8) ? 0x12005 : rnd.Chance(0.5) ? 0x12006 : 0x12007;
            e.Items.push_back(PointItem{kind, lat + r * std::cos(angle), lon + r * std::sin(angle)});
        }
    }
    e.Items.push_back(EndItem{});
    return e;
}

// An airspace anywhere: mostly terminal areas of a few points, some wide
// regions of many.
AirspaceEntryDesc Random_Airspace(SeededRandom& rnd) {
    const double lat = rnd.Real(-55, 70), lon = rnd.Real(-180, 180);
    const bool wide = rnd.Chance(0.05);
    const std::string name = std::string(1, rnd.Letter()) + rnd.Letter() + rnd.Letter() + " " +
                             (wide ? "FIR" : kClassNames[rnd.Range(0, 5)]);
    const std::string label = wide ? "CENTER" : rnd.Chance(0.3) ? "APPROACH" : "";
    const int32_t points = wide ? rnd.Range(60, 250) : rnd.Chance(0.4) ? 0 : rnd.Range(6, 40);
    return Airspace_Entry(rnd, lat, lon, wide ? rnd.Real(3, 8) : rnd.Real(0.1, 0.6),
                          wide ? 60000 : 500 * rnd.Range(4, 20), name, label, points);
}

// The airspaces planted around one airport of the pair: classes B, C and D,
// a terminal area with a frequency and the wide region it lies in.
std::vector<AirspaceEntryDesc> Airspaces_Around(SeededRandom& rnd, const AirportRecord& a) {
    return {Airspace_Entry(rnd, a.Latitude, a.Longitude, 0.5, 10000, a.Icao + " CLASS B", "", 24),
            Airspace_Entry(rnd, a.Latitude, a.Longitude, 0.2, 4000, a.Icao + " CLASS C", "", 0),
            Airspace_Entry(rnd, a.Latitude, a.Longitude, 0.08, 2500, a.Icao + " CLASS D", "", 0),
            Airspace_Entry(rnd, a.Latitude + 0.05, a.Longitude - 0.05, 0.4, 8000, a.Icao + " TMA", "APPROACH", 16),
            Airspace_Entry(rnd, a.Latitude + 1, a.Longitude + 1.5, 6, 60000, a.Icao + " FIR", "CENTER", 180)};
}

// Whether the entry's box holds the airport (the entry's first item is its box).
bool Box_Holds(const AirspaceEntryDesc& e, const AirportRecord& a) {
    const auto& box = std::get<BoxItem>(e.Items.front());
    return box.South < a.Latitude && a.Latitude < box.North && box.West < a.Longitude && a.Longitude < box.East;
}

// A file without the recognition mark: a header of the older kind, then
// bytes cut from a shared block of noise.
bool Write_Unmarked(const std::filesystem::path& path, size_t size, const std::vector<uint8_t>& noise, size_t from) {
    std::unique_ptr<std::FILE, int (*)(std::FILE*)> f(std::fopen(path.string().c_str(), "wb"), &std::fclose);
    if (!f) return false;
    std::vector<uint8_t> head(noise.begin() + static_cast<std::ptrdiff_t>(from),
                              noise.begin() + static_cast<std::ptrdiff_t>(from + kBglHeaderSize));
    head[0] = 0x01;
    head[1] = 0x02;
    head[118] = 0x00;  // never the mark 21 43 65 87
    const size_t rest = size - kBglHeaderSize;
    return std::fwrite(head.data(), 1, head.size(), f.get()) == head.size() &&
           std::fwrite(noise.data() + from + kBglHeaderSize, 1, rest, f.get()) == rest;
}

// Sizes of object libraries, land classes and terrain meshes.
size_t Unmarked_Size(SeededRandom& rnd, double scale) {
    const double p = rnd.Real(0, 1);
    const int32_t kb = p < 0.60 ? rnd.Range(4, 64) : p < 0.95 ? rnd.Range(64, 512) : rnd.Range(1024, 4096);
    return std::max<size_t>(200, static_cast<size_t>(kb * 1024 * scale));
}

std::string Numbered(const std::string& prefix, int32_t number, int digits, const std::string& extension) {
    std::string n = std::to_string(number);
    if (static_cast<int>(n.size()) < digits) n.insert(0, static_cast<size_t>(digits) - n.size(), '0');
    return prefix + n + extension;
}

const char* const kRegions[] = {"Namc", "Name", "Namw", "Eurw", "Eure", "Asia", "Ocen", "Samr", "Afri", "Aust"};
const char* const kRegionTitles[] = {"North America Central", "North America East", "North America West",
                                     "Europe West", "Europe East", "Asia", "Oceania", "South America", "Africa",
                                     "Australia"};
const char* const kUnmarkedPrefixes[] = {"OBX", "cvx", "LC", "Mesh", "ROADS", "wt"};
const char* const kExtensions[] = {".BGL", ".bgl", ".Bgl"};

}  // namespace

std::optional<BigSimFacts> Write_Big_Sim_Folder(const std::string& root_text, const BigSimShape& shape) {
    namespace fs = std::filesystem;
    const fs::path root(root_text);
    BigSimFacts facts;
    facts.AreaCount = std::max(1, shape.AreaCount);
    facts.AirportCount = std::max(0, shape.AirportCount);
    facts.AirportFileCount = std::max(1, shape.AirportFileCount);
    facts.UnmarkedFileCount = std::max(0, shape.UnmarkedFileCount);
    facts.BoundaryFileCount = std::max(1, shape.BoundaryFileCount);

    SimFolder folder;
    for (int32_t i = 0; i < facts.AreaCount; ++i) {
        const int32_t region = i % 10, part = i / 10 + 1;
        const std::string name = Numbered(kRegions[region], part, 2, "");
        folder.Areas.push_back({std::string(kRegionTitles[region]) + " " + std::to_string(part), "Scenery\\" + name,
                                "Scenery/" + name + "/scenery", {}});
    }
    folder.Magvar = [](int lat, int lon) {
        return static_cast<int16_t>(std::lrint(1800 * std::sin(lon * kPi / 180) * std::cos(lat * kPi / 360)));
    };
    if (!Write_Sim_Folder(root_text, folder)) return std::nullopt;
    // Files go round the areas, so every area holds some of each kind.
    int32_t next_area = 0;
    auto Next_Folder = [&] { return root / folder.Areas[static_cast<size_t>(next_area++ % facts.AreaCount)].Folder; };

    const SyntheticDbShape db{facts.AirportCount, shape.LargeAirportCount, shape.Seed};
    // The pair: the first two large airports away from the poles and the date
    // line, so that the boxes planted around them do not wrap.
    int32_t departure = -1, destination = -1;
    for (int32_t i = 0; i < facts.AirportCount && destination < 0; ++i) {
        if (!Synthetic_Is_Large(db, i)) continue;
        const AirportRecord a = Synthetic_Airport(shape.Seed, i, true);
        if (std::abs(a.Latitude) < 60 && std::abs(a.Longitude) < 170) (departure < 0 ? departure : destination) = i;
    }
    if (destination < 0) destination = departure;
    for (int32_t f = 0; f < facts.AirportFileCount; ++f) {
        const int64_t first = static_cast<int64_t>(f) * facts.AirportCount / facts.AirportFileCount;
        const int64_t last = static_cast<int64_t>(f + 1) * facts.AirportCount / facts.AirportFileCount;
        std::vector<AirportDesc> airports;
        for (int64_t i = first; i < last; ++i) {
            const int32_t index = static_cast<int32_t>(i);
            AirportRecord a = Synthetic_Airport(shape.Seed, index, Synthetic_Is_Large(db, index));
            if (index == departure) facts.DepartureItem = Airport_Item_Text(a);
            if (index == destination) facts.DestinationItem = Airport_Item_Text(a);
            airports.push_back(Airport_Desc(a));
        }
        const std::vector<uint8_t> bytes = Airport_File(One_Block(std::move(airports)));
        if (!Write_Whole_File((Next_Folder() / Numbered("AP", 940000 + f, 6, ".BGL")).string(), bytes))
            return std::nullopt;
        facts.AirportFileBytes += static_cast<int64_t>(bytes.size());
    }

    SeededRandom rnd(shape.Seed * 0x2545F4914F6CDD1Dull + 7);
    std::vector<std::vector<AirspaceEntryDesc>> entries(static_cast<size_t>(facts.BoundaryFileCount));
    for (int32_t i = 0; i < shape.AirspaceEntryCount; ++i)
        entries[static_cast<size_t>(rnd.Range(0, facts.BoundaryFileCount - 1))].push_back(Random_Airspace(rnd));
    if (departure >= 0) {
        const AirportRecord dep = Synthetic_Airport(shape.Seed, departure, true);
        const AirportRecord dest = Synthetic_Airport(shape.Seed, destination, true);
        // In two files of their own regions, among the others.
        for (auto [airport, file] : {std::pair{&dep, 3}, std::pair{&dest, 11}}) {
            auto& list = entries[static_cast<size_t>(file % facts.BoundaryFileCount)];
            for (AirspaceEntryDesc& e : Airspaces_Around(rnd, *airport))
                list.insert(list.begin() + rnd.Range(0, static_cast<int32_t>(list.size())), std::move(e));
        }
        // Some of the others happen to lie around the pair as well.
        for (const auto& list : entries)
            for (const AirspaceEntryDesc& e : list) {
                facts.AirspacesAroundDeparture += Box_Holds(e, dep);
                facts.AirspacesAroundDestination += Box_Holds(e, dest);
            }
    }
    for (int32_t f = 0; f < facts.BoundaryFileCount; ++f) {
        // Groups of about fifteen entries.
        BoundarySectionDesc section;
        for (AirspaceEntryDesc& e : entries[static_cast<size_t>(f)]) {
            if (section.Records.empty() || std::get<BoundaryGroupDesc>(section.Records.back()).Records.size() >= 15)
                section.Records.push_back(BoundaryGroupDesc{});
            std::get<BoundaryGroupDesc>(section.Records.back()).Records.push_back(std::move(e));
        }
        const std::vector<uint8_t> bytes = Boundary_File(section);
        if (!Write_Whole_File((Next_Folder() / Numbered("BNDY", f + 1, 2, ".BGL")).string(), bytes))
            return std::nullopt;
        facts.BoundaryFileBytes += static_cast<int64_t>(bytes.size());
    }

    std::vector<uint8_t> noise(size_t{9} << 20);
    for (size_t i = 0; i + 8 <= noise.size(); i += 8) {
        const uint64_t v = rnd.Next();
        for (size_t b = 0; b < 8; ++b) noise[i + b] = static_cast<uint8_t>(v >> (8 * b));
    }
    for (int32_t f = 0; f < facts.UnmarkedFileCount; ++f) {
        const size_t size = std::min(Unmarked_Size(rnd, shape.UnmarkedSizeScale), noise.size());
        const size_t from = static_cast<size_t>(rnd.Next() % (noise.size() - size + 1));
        const std::string name = Numbered(kUnmarkedPrefixes[f % 6], f + 1, 5, kExtensions[(f / 6) % 3]);
        if (!Write_Unmarked(Next_Folder() / name, size, noise, from)) return std::nullopt;
        facts.UnmarkedFileBytes += static_cast<int64_t>(size);
    }
    return facts;
}

}  // namespace tarmaq::testing

#include "demo_folder.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>

#include "demo_airspaces.h"
#include "io/text_encoding.h"
#include "made_up_radio.h"
#include "model/geodesy.h"
#include "region_layout.h"
#include "taxiway_network.h"
#include "testing/boundary_section_writer.h"

namespace tarmaq::demo {

namespace {

using testing::AirportDesc;
using testing::FrequencyDesc;
using testing::IlsDesc;
using testing::RunwayDesc;
using testing::SimArea;
using testing::SimFile;

// Frequency types of the scenery format.
constexpr int32_t kAtis = 1, kUnicom = 3, kGround = 5, kTower = 6, kClearance = 7, kApproach = 8, kDeparture = 9,
                  kCentre = 10;
constexpr size_t kAirportsPerFile = 12;
constexpr size_t kAirportsPerIndexBlock = 8;
constexpr int kMaxIlsRunways = 3;

int32_t Data_Type_Code(const std::string& type) {
    static const std::pair<const char*, int32_t> kCodes[] = {{"ATIS", kAtis}, {"UNICOM", kUnicom}, {"GND", kGround},
                                                             {"TWR", kTower}, {"CLD", kClearance}, {"APP", kApproach},
                                                             {"DEP", kDeparture}};
    for (const auto& [name, code] : kCodes)
        if (type == name) return code;
    return 0;
}

// "16L" as number 16 and designator 1; "06G" (a glider strip) as 6 without one.
void Designation(const std::string& ident, int32_t& number, int32_t& designator) {
    number = 0;
    size_t i = 0;
    for (; i < ident.size() && ident[i] >= '0' && ident[i] <= '9'; ++i) number = number * 10 + (ident[i] - '0');
    designator = 0;
    if (i < ident.size()) {
        const std::string suffixes = "LRCH";
        const size_t at = suffixes.find(ident[i]);
        if (at != std::string::npos) designator = static_cast<int32_t>(at) + 1;
    }
}

RunwayDesc Runway_Desc(const DemoRunway& r, const DemoAirport& airport) {
    RunwayDesc d;
    d.Latitude = (r.End1Lat + r.End2Lat) / 2;
    d.Longitude = (r.End1Lon + r.End2Lon) / 2;
    d.TrueHeading = r.HeadingTrue;
    d.LengthFt = r.EndsDistanceFt;
    d.WidthFt = r.WidthFt;
    Designation(r.End1, d.Number, d.Designator);
    const double elevation_ft = r.End1ElevationFt && r.End2ElevationFt
                                    ? (*r.End1ElevationFt + *r.End2ElevationFt) / 2.0
                                    : static_cast<double>(airport.ElevationFt);
    d.ElevationM = static_cast<int32_t>(std::lrint(elevation_ft * 0.3048));
    return d;
}

// A runway end where the airport decoder will put it: half the shortened
// length from the centre, backwards (start) or forwards along the heading.
void Runway_End(const RunwayDesc& r, bool start, double& lat, double& lon) {
    double metres = r.LengthFt * 0.3048;
    if (metres > 300) metres -= 60;
    const double h = r.TrueHeading * kPi / 180;
    const double dlat = 0.5 * 360 * (std::cos(h) * metres) / 40007000;
    const double dlon = 0.5 * 360 * (std::sin(h) * metres) / (std::cos(r.Latitude * kPi / 180) * 40007000);
    const double sign = start ? -1 : 1;
    lat = r.Latitude + sign * dlat;
    lon = r.Longitude + sign * dlon;
}

// The main runways of a large airport: the longest, and those nearly as long.
std::vector<size_t> Ils_Runways(const std::vector<RunwayDesc>& runways) {
    std::vector<size_t> order(runways.size());
    for (size_t i = 0; i < order.size(); ++i) order[i] = i;
    std::stable_sort(order.begin(), order.end(),
                     [&](size_t a, size_t b) { return runways[a].LengthFt > runways[b].LengthFt; });
    std::vector<size_t> main;
    for (size_t i : order) {
        const int32_t longest = runways[order.front()].LengthFt;
        if (main.size() == kMaxIlsRunways || (!main.empty() && runways[i].LengthFt * 5 < longest * 4)) break;
        if (runways[i].LengthFt >= 5000) main.push_back(i);
    }
    return main;
}

std::vector<uint8_t> Airport_File_Bytes(const std::vector<AirportDesc>& airports) {
    testing::AirportSectionDesc section;
    for (size_t i = 0; i < airports.size(); i += kAirportsPerIndexBlock) {
        testing::IndexBlockDesc block;
        for (size_t k = i; k < std::min(airports.size(), i + kAirportsPerIndexBlock); ++k) block.Entries.push_back(airports[k]);
        section.Blocks.push_back(block);
    }
    return testing::Airport_File(section);
}

// AP9414.BGL, ap9415.bgl, Ap9416.Bgl, ...: real installations mix the case.
std::string Mixed_Case_Name(const std::string& stem, int number, int variant) {
    std::string name = stem + std::to_string(number) + ".BGL";
    if (variant % 3 == 1) return To_Lower(name);
    if (variant % 3 == 2) {
        std::string lower = To_Lower(name);
        lower[0] = name[0];
        lower[lower.size() - 3] = 'B';
        return lower;
    }
    return name;
}

int Count_Ils(const AirportDesc& a) {
    return static_cast<int>(std::count_if(a.Records.begin(), a.Records.end(), [](const testing::AirportSubRecord& r) {
        return std::holds_alternative<IlsDesc>(r);
    }));
}
bool Has_Network(const AirportDesc& a) {
    return std::any_of(a.Records.begin(), a.Records.end(), [](const testing::AirportSubRecord& r) {
        return std::holds_alternative<testing::TaxiwayGroupDesc>(r);
    });
}

}  // namespace

int16_t Magdec_Raw(double degrees) {
    const long raw = std::lrint(degrees * 65536 / 360);
    if (raw >= 32768) return static_cast<int16_t>(raw - 65536);
    if (raw < -32768) return static_cast<int16_t>(raw + 65536);
    return static_cast<int16_t>(raw);
}

AirportDesc Demo_Airport(const DemoData& data, const DemoAirport& airport, const DemoRegion& region) {
    AirportDesc desc;
    desc.Name = Utf8_To_Windows1252(airport.Name);
    desc.Records.push_back(testing::PositionDesc{airport.Latitude, airport.Longitude});
    desc.Records.push_back(testing::IcaoDesc{airport.Icao});

    // The data's frequencies, then the made-up ones of a towered airport.
    std::vector<int32_t> taken;
    std::vector<int32_t> types;
    for (const DemoFrequency& f : data.Frequencies) {
        const int32_t type = Data_Type_Code(f.Type);
        if (f.Icao != airport.Icao || type == 0) continue;
        desc.Records.push_back(FrequencyDesc{type, testing::Mhz_To_Raw(f.Khz / 1000.0)});
        taken.push_back(f.Khz);
        types.push_back(type);
    }
    const bool large = airport.Size == AirportSize::Large, towered = large || airport.Size == AirportSize::Medium;
    struct MadeUp {
        int32_t Type;
        const char* Key;
        Band Range;
        bool Large_Only;
    };
    static constexpr MadeUp kMadeUp[] = {{kAtis, "ATIS", kAtisBand, true},           {kTower, "TWR", kTowerBand, false},
                                         {kGround, "GND", kGroundBand, false},        {kClearance, "CLD", kClearanceBand, true},
                                         {kApproach, "APP", kApproachBand, true},     {kDeparture, "DEP", kApproachBand, true}};
    if (towered) {
        for (const MadeUp& m : kMadeUp) {
            if ((m.Large_Only && !large) || std::find(types.begin(), types.end(), m.Type) != types.end()) continue;
            const int32_t khz = Pick_Channel(airport.Icao + " " + m.Key, m.Range, taken);
            desc.Records.push_back(FrequencyDesc{m.Type, testing::Mhz_To_Raw(khz / 1000.0)});
        }
        desc.Records.push_back(FrequencyDesc{kCentre, testing::Mhz_To_Raw(Centre_Frequencies(region).front() / 1000.0)});
    }

    std::vector<RunwayDesc> runways;
    for (const DemoRunway& r : data.Runways)
        if (r.Icao == airport.Icao) runways.push_back(Runway_Desc(r, airport));
    const std::vector<size_t> ils_runways = large ? Ils_Runways(runways) : std::vector<size_t>{};
    int localizers = 0;
    for (size_t i = 0; i < runways.size(); ++i) {
        desc.Records.push_back(runways[i]);
        if (std::find(ils_runways.begin(), ils_runways.end(), i) == ils_runways.end()) continue;
        // One localizer for each landing direction, placed at its threshold.
        for (bool primary : {true, false}) {
            IlsDesc ils;
            Runway_End(runways[i], primary, ils.Latitude, ils.Longitude);
            ils.TrueHeading = primary ? runways[i].TrueHeading : runways[i].TrueHeading + 180;
            ils.FrequencyRaw = testing::Mhz_To_Raw(Localizer_Khz(airport.Icao, localizers) / 1000.0);
            ils.Ident = Localizer_Ident(airport.Icao, localizers);
            ++localizers;
            desc.Records.push_back(ils);
        }
    }
    if (large)
        if (auto network = Taxiway_Network(airport.Latitude, airport.Longitude, runways)) desc.Records.push_back(*network);
    return desc;
}

DemoFolder Make_Demo_Folder(const DemoData& data) {
    DemoFolder made;
    testing::SimFolder& folder = made.Folder;
    folder.Magvar = [magvar = data.Magvar](int lat, int lon) -> int16_t {
        if (lon < 0 || static_cast<size_t>(lon) >= magvar.size() || lat < -90 || lat > 90) return 0;
        return Magdec_Raw(magvar[static_cast<size_t>(lon)][static_cast<size_t>(lat + 90)]);
    };

    SimArea terrain{"Default Terrain", "Scenery\\World", "Scenery/World/scenery", {}};
    SimArea addon{"Addon Scenery", "Addon Scenery", "Addon Scenery/scenery", {}};
    testing::BoundarySectionDesc centres;
    std::vector<SimArea> regions;

    for (size_t index = 0; index < data.Regions.size(); ++index) {
        const DemoRegion& region = data.Regions[index];
        const RegionLayout layout = Region_Layout(region, index);
        // Every other region's folder is spelt SCENERY, as some installers do.
        SimArea area{layout.Title, "Scenery\\" + layout.Folder,
                     "Scenery/" + layout.Folder + (index % 2 ? "/SCENERY" : "/scenery"), {}};

        std::vector<AirportDesc> towered, small;
        for (const DemoAirport& a : data.Airports) {
            if (a.Region != region.Code) continue;
            AirportDesc desc = Demo_Airport(data, a, region);
            ++made.Airports;
            made.Ils += Count_Ils(desc);
            made.TaxiwayNetworks += Has_Network(desc) ? 1 : 0;
            (a.Size == AirportSize::Small ? small : towered).push_back(std::move(desc));
        }
        for (size_t i = 0, k = 0; i < towered.size(); i += kAirportsPerFile, ++k) {
            std::vector<AirportDesc> chunk(towered.begin() + static_cast<std::ptrdiff_t>(i),
                                           towered.begin() + static_cast<std::ptrdiff_t>(std::min(towered.size(), i + kAirportsPerFile)));
            area.Files.push_back({Mixed_Case_Name("AP", layout.FileNumber + static_cast<int>(k), static_cast<int>(k)),
                                  Airport_File_Bytes(chunk)});
        }
        if (!small.empty())
            addon.Files.push_back({"ga_" + To_Lower(layout.Folder) + ".bgl", Airport_File_Bytes(small)});

        testing::BoundaryGroupDesc group;
        for (const ControlledAirport& c : Controlled_Airports(data, region))
            for (auto& entry : Airport_Airspace(*c.Airport, c.Class)) group.Records.push_back(std::move(entry));
        made.Airspaces += static_cast<int>(group.Records.size()) + 1;
        area.Files.push_back({"BNDY" + std::to_string(layout.FileNumber) + ".BGL",
                              testing::Boundary_File({{group}})});
        area.Files.push_back({"TX" + std::to_string(layout.FileNumber) + ".bgl", testing::Unmarked_Bgl(512)});

        testing::BoundaryGroupDesc centre_group;
        centre_group.Records.push_back(Centre_Airspace(region, layout));
        centres.Records.push_back(centre_group);
        regions.push_back(std::move(area));
    }

    terrain.Files = {{"BNDY0000.BGL", testing::Boundary_File(centres)},
                     {"ObjPos.bgl", testing::Empty_Bgl()},
                     {"TERRAIN.BGL", testing::Unmarked_Bgl(2048)},
                     {"water.bgl", testing::Unmarked_Bgl(1024)}};
    addon.Files.push_back({"Objects.BGL", testing::Unmarked_Bgl(256)});
    SimArea removed{"Old Add-on Airport", "Addon Scenery\\Old Airport", "", {}};

    folder.Areas.push_back(std::move(terrain));
    for (SimArea& a : regions) folder.Areas.push_back(std::move(a));
    folder.Areas.push_back(std::move(addon));
    folder.Areas.push_back(std::move(removed));
    return made;
}

bool Write_Demo_Folder(const DemoData& data, const std::string& out_folder, DemoFolder& made, std::string& error) {
    std::error_code ec;
    if (std::filesystem::exists(out_folder, ec) &&
        (!std::filesystem::is_directory(out_folder, ec) || !std::filesystem::is_empty(out_folder, ec))) {
        error = out_folder + " exists and is not an empty folder; the demo is written only into a new or empty one";
        return false;
    }
    made = Make_Demo_Folder(data);
    if (!testing::Write_Sim_Folder(out_folder, made.Folder)) {
        error = "cannot write the demo folder " + out_folder;
        return false;
    }
    return true;
}

}  // namespace tarmaq::demo

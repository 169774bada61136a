#include "testing/synthetic_database.h"

#include <cmath>

#include "testing/seeded_random.h"

namespace tarmaq::testing {

namespace {

using Random = SeededRandom;

constexpr double kMetresPerDegree = 60 * 1852.0;  // one nautical mile per minute of arc
constexpr double kPi = 3.14159265358979;

// Frequency in kHz as the shortest decimal text in MHz: 118100 -> "118.1".
std::string Frequency_Text(int32_t khz) {
    std::string s = std::to_string(khz / 1000);
    int32_t frac = khz % 1000;
    if (frac == 0) return s;
    std::string digits = std::to_string(1000 + frac).substr(1);
    while (digits.back() == '0') digits.pop_back();
    return s + "." + digits;
}

std::string Com_Frequency(Random& rnd) { return Frequency_Text(118000 + 25 * rnd.Range(0, 759)); }

const char* const kSyllables[] = {"KAR", "VO", "LEN", "MA", "TI", "BRE", "SON", "DAL", "RI", "NOR",
                                  "PE", "WES", "TON", "GA", "LI", "MOR", "AN", "SE", "VIL", "HAM"};
const char* const kSuffixes[] = {" INTL", " MUNI", " FIELD", " RGNL", " AIRPARK", " COUNTY", ""};

std::string Place_Name(Random& rnd) {
    std::string name;
    const int32_t syllables = rnd.Range(2, 4);
    for (int32_t i = 0; i < syllables; ++i) name += kSyllables[rnd.Range(0, 19)];
    return name + kSuffixes[rnd.Range(0, 6)];
}

// Distinct for every index below 26^4.
std::string Icao_For(int32_t index) {
    std::string icao(4, 'A');
    for (int i = 3; i >= 0; --i, index /= 26) icao[static_cast<size_t>(i)] = static_cast<char>('A' + index % 26);
    return icao;
}

void Move(double lat, double lon, double heading_deg, double metres, double& out_lat, double& out_lon) {
    const double h = heading_deg * kPi / 180;
    out_lat = lat + std::cos(h) * metres / kMetresPerDegree;
    out_lon = lon + std::sin(h) * metres / (kMetresPerDegree * std::cos(lat * kPi / 180));
}

int16_t Whole_Heading(double heading) {
    long h = std::lrint(heading);
    while (h <= 0) h += 360;
    while (h > 360) h -= 360;
    return static_cast<int16_t>(h);
}

RunwayRecord Make_Runway(Random& rnd, double lat, double lon, double heading, const char* designator,
                         double magvar, int32_t elevation_ft) {
    RunwayRecord r;
    int32_t number = static_cast<int32_t>(std::lrint(heading / 10));
    if (number == 0) number = 36;
    int32_t reciprocal = number + 18 > 36 ? number - 18 : number + 18;
    std::string d = designator;
    std::string rd = d == "L" ? "R" : d == "R" ? "L" : d;
    r.PrimaryId = std::to_string(number) + d;
    r.ReciprocalId = std::to_string(reciprocal) + rd;
    r.LengthFt = rnd.Range(20, 130) * 100;
    r.WidthFt = rnd.Range(3, 20) * 10;
    r.ElevationFt = elevation_ft;
    const double half = r.LengthFt * 0.3048 / 2;
    Move(lat, lon, heading + 180, half, r.PrimaryLat, r.PrimaryLon);
    Move(lat, lon, heading, half, r.ReciprocalLat, r.ReciprocalLon);
    r.PrimaryMagHeading = Whole_Heading(heading - magvar);
    r.ReciprocalMagHeading = Whole_Heading(heading + 180 - magvar);
    return r;
}

IlsRecord Make_Ils(Random& rnd, const RunwayRecord& runway) {
    IlsRecord ils;
    ils.Ident = std::string("I") + rnd.Letter() + rnd.Letter() + rnd.Letter();
    ils.Latitude = runway.PrimaryLat;
    ils.Longitude = runway.PrimaryLon;
    ils.MagHeading = runway.PrimaryMagHeading;
    ils.Frequency = Frequency_Text(108100 + 200 * rnd.Range(0, 19) + (rnd.Chance(0.5) ? 50 : 0));
    return ils;
}

const char* const kParkingNames[] = {"GATE A", "GATE B", "GATE C", "GATE D", "RAMP GA", "N PARKING", "CARGO"};

void Add_Taxi_Network(Random& rnd, AirportRecord& a) {
    const int32_t points = rnd.Range(2000, 5000);
    const int32_t spots = rnd.Range(100, 400);
    const double span = 0.03;  // degrees around the reference point
    a.TaxiPoints.resize(static_cast<size_t>(points));
    for (TaxiPoint& p : a.TaxiPoints) {
        p.Flags = rnd.Range(0, 3);
        p.Latitude = a.Latitude + rnd.Real(-span, span);
        p.Longitude = a.Longitude + rnd.Real(-span, span);
    }
    a.TaxiPointCount = points;
    a.Parking.resize(static_cast<size_t>(spots));
    for (int32_t i = 0; i < spots; ++i) {
        ParkingSpot& s = a.Parking[static_cast<size_t>(i)];
        s.Label = std::string(kParkingNames[rnd.Range(0, 6)]) + " " + std::to_string(i + 1);
        s.Latitude = a.Latitude + rnd.Real(-span, span);
        s.Longitude = a.Longitude + rnd.Real(-span, span);
        s.RadiusFt = rnd.Range(30, 120);
    }
    a.ParkingCount = spots;
    // A chain through the points with some runway paths, then one link per spot.
    a.TaxiSegments.reserve(static_cast<size_t>(points + spots));
    for (int32_t i = 1; i < points; ++i) {
        TaxiSegment s;
        s.FromPoint = i - 1;
        s.ToPoint = rnd.Chance(0.9) ? i : rnd.Range(0, points - 1);
        if (rnd.Chance(0.05)) {
            s.Kind = 1;
            s.Label = "Runway " + a.Runways[static_cast<size_t>(rnd.Range(0, a.RunwayCount - 1))].PrimaryId;
        } else {
            s.Label = std::string(1, rnd.Letter());
            if (rnd.Chance(0.3)) s.Label += std::to_string(rnd.Range(1, 9));
        }
        a.TaxiSegments.push_back(std::move(s));
    }
    for (int32_t i = 0; i < spots; ++i) {
        TaxiSegment s;
        s.Kind = 2;
        s.FromPoint = rnd.Range(0, points - 1);
        s.ToPoint = i;
        s.Label = std::to_string(rnd.Range(0, 12));
        a.TaxiSegments.push_back(std::move(s));
    }
    a.TaxiSegmentCount = static_cast<int32_t>(a.TaxiSegments.size());
}

}  // namespace

AirportRecord Synthetic_Airport(uint64_t seed, int32_t index, bool large) {
    Random rnd(seed * 0x100000001B3ull + static_cast<uint64_t>(index));
    AirportRecord a;
    a.Name = Place_Name(rnd);
    a.Icao = Icao_For(index);
    a.Latitude = rnd.Real(-55, 70);
    a.Longitude = rnd.Real(-180, 180);
    if (large || rnd.Chance(0.4)) a.AtisFreq = Com_Frequency(rnd);
    if (large || rnd.Chance(0.5)) a.GroundFreq = Com_Frequency(rnd);
    if (large) {
        a.ClearanceFreq = Com_Frequency(rnd);
        a.DepartureFreq = Com_Frequency(rnd);
        a.ApproachFreq = Com_Frequency(rnd);
        a.CenterFreq = Com_Frequency(rnd);
        if (rnd.Chance(0.2)) a.Type6Freq = Com_Frequency(rnd);
    }

    const double magvar = rnd.Real(-20, 20);
    const int32_t elevation = rnd.Range(0, 7000);
    int32_t runways = large ? rnd.Range(3, 6) : rnd.Chance(0.03) ? 0 : rnd.Chance(0.6) ? 1 : rnd.Chance(0.75) ? 2 : 3;
    const double main_heading = rnd.Real(1, 360);
    for (int32_t i = 0; i < runways; ++i) {
        // Pairs of parallels on the main heading, others crossing it.
        const bool parallel = i < 2 && runways > 2;
        const double heading = parallel ? main_heading : main_heading + rnd.Real(30, 150);
        const char* designator = parallel ? (i == 0 ? "L" : "R") : "";
        double lat = a.Latitude, lon = a.Longitude;
        if (parallel) Move(a.Latitude, a.Longitude, main_heading + 90, i == 0 ? -400 : 400, lat, lon);
        Append_With_Spare(a.Runways, a.RunwayCount, Make_Runway(rnd, lat, lon, std::fmod(heading, 360), designator, magvar, elevation));
    }
    const int32_t ils = runways == 0 ? 0 : large ? rnd.Range(2, runways) : rnd.Chance(0.25) ? 1 : 0;
    for (int32_t i = 0; i < ils; ++i)
        Append_With_Spare(a.Ils, a.IlsCount, Make_Ils(rnd, a.Runways[static_cast<size_t>(i)]));
    if (large) Add_Taxi_Network(rnd, a);
    return a;
}

bool Synthetic_Is_Large(const SyntheticDbShape& shape, int32_t index) {
    const int64_t n = shape.AirportCount;
    const int64_t large = shape.LargeAirportCount < shape.AirportCount ? shape.LargeAirportCount : shape.AirportCount;
    // Exactly `large` indices step the running share up by one.
    const int64_t i = index;
    return n > 0 && (i + 1) * large / n != i * large / n;
}

std::vector<AirportRecord> Synthetic_Airport_Db(const SyntheticDbShape& shape) {
    std::vector<AirportRecord> db;
    db.reserve(static_cast<size_t>(shape.AirportCount > 0 ? shape.AirportCount : 0) + 1);
    for (int32_t i = 0; i < shape.AirportCount; ++i)
        db.push_back(Synthetic_Airport(shape.Seed, i, Synthetic_Is_Large(shape, i)));
    db.emplace_back();  // the spare
    return db;
}

std::vector<std::string> Synthetic_Airspace_Files(int32_t count, uint64_t seed) {
    static const char* const kRegions[] = {"namc", "name", "namw", "euro", "eure", "eurw", "asia", "ocen", "samr", "afrn"};
    Random rnd(seed);
    std::vector<std::string> files;
    for (int32_t i = 0; i < count; ++i)
        files.push_back(std::string("c:\\program files\\fs2002\\scenery\\") + kRegions[rnd.Range(0, 9)] +
                        "\\scenery\\bndy" + std::to_string(i + 1) + ".bgl");
    files.emplace_back();
    return files;
}

}  // namespace tarmaq::testing

#include "taxiway_network.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "model/geodesy.h"

namespace tarmaq::demo {

namespace {

using testing::NamesBlock;
using testing::ParkingBlock;
using testing::ParkingDesc;
using testing::RunwayDesc;
using testing::SegmentDesc;
using testing::SegmentsBlock;
using testing::TaxiPointDesc;
using testing::TaxiPointsBlock;

constexpr double kMetresPerDegree = 60 * 1852.0;  // one nautical mile per minute of arc
constexpr double kTaxiwayOffsetM = 180;           // runway centre line to taxiway centre line
constexpr double kRunwayClearanceM = 120;         // a taxiway keeps this far from other runways
constexpr double kTaxiwaySpacingM = 60;           // parallel taxiways keep this far apart
constexpr double kApronLaneOffsetM = 150;         // taxiway to the apron taxilane
constexpr double kGateDepthM = 60;                // apron taxilane to the gates
constexpr double kApronClearanceM = 150;          // an apron keeps this far from other runways
constexpr double kGateSpacingM = 80;
constexpr float kGateRadiusM = 25;
constexpr int kMaxGatesPerApron = 30;
constexpr int kMinGatesPerApron = 4;
constexpr int kMaxParallels = 4;
constexpr int kMaxAprons = 2;
constexpr int32_t kGateA = 12;  // parking name codes 12.. are GATE A, GATE B ...
constexpr double kPointSpacingM = 300;
constexpr double kEnoughRoomM = 1000;  // between parallel runways: room for a taxiway and a terminal

struct Vec {
    double X = 0, Y = 0;
};
Vec operator+(Vec a, Vec b) { return {a.X + b.X, a.Y + b.Y}; }
Vec operator-(Vec a, Vec b) { return {a.X - b.X, a.Y - b.Y}; }
Vec operator*(Vec a, double k) { return {a.X * k, a.Y * k}; }
double Dot(Vec a, Vec b) { return a.X * b.X + a.Y * b.Y; }

double Distance_To_Segment(Vec p, Vec a, Vec b) {
    const Vec ab = b - a;
    const double len2 = Dot(ab, ab);
    const double t = len2 > 0 ? std::clamp(Dot(p - a, ab) / len2, 0.0, 1.0) : 0.0;
    const Vec d = p - (a + ab * t);
    return std::sqrt(Dot(d, d));
}

// A runway as the airport decoder will place it: its ends lie half the
// (shortened) length either side of the centre along the true heading.
struct Strip {
    int Index = 0;  // place among the airport's runways
    Vec Start, End, Along, Right;
    double Length = 0, Heading = 0;
    int32_t LengthFt = 0;
};

Strip Make_Strip(const RunwayDesc& r, int index, double lat0, double lon0) {
    Strip s;
    s.Index = index;
    s.LengthFt = r.LengthFt;
    s.Heading = r.TrueHeading;
    double metres = r.LengthFt * 0.3048;
    if (metres > 300) metres -= 60;
    s.Length = metres;
    const double h = r.TrueHeading * kPi / 180;
    s.Along = {std::sin(h), std::cos(h)};
    s.Right = {std::cos(h), -std::sin(h)};
    const Vec centre{(r.Longitude - lon0) * std::cos(lat0 * kPi / 180) * kMetresPerDegree,
                     (r.Latitude - lat0) * kMetresPerDegree};
    s.Start = centre - s.Along * (metres / 2);
    s.End = centre + s.Along * (metres / 2);
    return s;
}

bool Nearly_Parallel(const Strip& a, const Strip& b) {
    double d = std::fmod(std::fabs(a.Heading - b.Heading), 180.0);
    return std::min(d, 180 - d) < 20;
}

// The line from a to b, sampled, keeps at least clearance from every segment.
bool Keeps_Clear(Vec a, Vec b, const std::vector<std::pair<Vec, Vec>>& others, double clearance) {
    constexpr int kSamples = 24;
    for (int i = 0; i <= kSamples; ++i) {
        const Vec p = a + (b - a) * (static_cast<double>(i) / kSamples);
        for (const auto& [s, e] : others)
            if (Distance_To_Segment(p, s, e) < clearance) return false;
    }
    return true;
}

class NetworkBuilder {
public:
    int Point(Vec p) {
        Points.push_back({1, static_cast<float>(p.X), static_cast<float>(p.Y)});
        return static_cast<int>(Points.size()) - 1;
    }
    int Name(const std::string& name) {
        Names.push_back(name);
        return static_cast<int>(Names.size()) - 1;
    }
    void Segment(int32_t kind, int from, int to, int name) { Segments.push_back({kind, from, to, name}); }

    std::vector<TaxiPointDesc> Points;
    std::vector<ParkingDesc> Spots;
    std::vector<SegmentDesc> Segments;
    std::vector<std::string> Names;
};

struct Parallel {
    const Strip* Runway;
    double Side;                  // +1 right of the runway's heading, -1 left
    std::vector<int> TaxiPoints;  // along the runway, start to end
    char Letter;
    int Connectors = 0;
};

}  // namespace

std::optional<testing::TaxiwayGroupDesc> Taxiway_Network(double latitude, double longitude,
                                                         const std::vector<RunwayDesc>& runways) {
    std::vector<Strip> strips;
    for (size_t i = 0; i < runways.size(); ++i) strips.push_back(Make_Strip(runways[i], static_cast<int>(i), latitude, longitude));

    // The longest runways first; equal lengths keep their order.
    std::vector<const Strip*> candidates;
    for (const Strip& s : strips)
        if (s.LengthFt >= kParallelTaxiwayMinFt) candidates.push_back(&s);
    // An airport with short runways only still gets one, beside its longest.
    if (candidates.empty() && !strips.empty())
        candidates.push_back(&*std::max_element(strips.begin(), strips.end(), [](const Strip& a, const Strip& b) {
            return a.LengthFt < b.LengthFt;
        }));
    std::stable_sort(candidates.begin(), candidates.end(),
                     [](const Strip* a, const Strip* b) { return a->LengthFt > b->LengthFt; });

    NetworkBuilder net;
    std::vector<Parallel> parallels;
    std::vector<std::pair<Vec, Vec>> taxiway_lines;
    for (const Strip* runway : candidates) {
        if (static_cast<int>(parallels.size()) == kMaxParallels) break;
        std::vector<std::pair<Vec, Vec>> parallel_runways;
        Vec others_centre;
        int others = 0;
        for (const Strip& s : strips) {
            if (&s == runway) continue;
            others_centre = others_centre + (s.Start + s.End) * 0.5;
            ++others;
            if (Nearly_Parallel(s, *runway)) parallel_runways.emplace_back(s.Start, s.End);
        }
        // The side with more room to the next parallel runway first; with room
        // enough on both, the side towards the reference point, which lies
        // amid the field, else away from the other runways.
        const Vec mid = (runway->Start + runway->End) * 0.5;
        double room[2] = {kEnoughRoomM, kEnoughRoomM};  // right, left
        for (const Strip& s : strips) {
            if (&s == runway || !Nearly_Parallel(s, *runway)) continue;
            const double a = Dot(s.Start - runway->Start, runway->Along), b = Dot(s.End - runway->Start, runway->Along);
            if (std::max(a, b) < 0 || std::min(a, b) > runway->Length) continue;
            const double lateral = Dot((s.Start + s.End) * 0.5 - mid, runway->Right);
            double& r = room[lateral > 0 ? 0 : 1];
            r = std::min(r, std::min(std::fabs(lateral), kEnoughRoomM));
        }
        const double towards_reference = Dot(Vec{} - mid, runway->Right);
        double preferred = 1;
        if (room[0] != room[1]) preferred = room[0] > room[1] ? 1 : -1;
        else if (std::fabs(towards_reference) >= 1) preferred = towards_reference > 0 ? 1 : -1;
        else if (others > 0 && Dot(others_centre * (1.0 / others) - mid, runway->Right) > 0) preferred = -1;
        for (double side : {preferred, -preferred}) {
            const Vec shift = runway->Right * (side * kTaxiwayOffsetM);
            const Vec a = runway->Start + shift, b = runway->End + shift;
            if (!Keeps_Clear(a, b, parallel_runways, kRunwayClearanceM) ||
                !Keeps_Clear(a, b, taxiway_lines, kTaxiwaySpacingM))
                continue;
            taxiway_lines.emplace_back(a, b);
            parallels.push_back({runway, side, {}, static_cast<char>('A' + parallels.size())});
            break;
        }
    }
    if (parallels.empty()) return std::nullopt;

    for (Parallel& p : parallels) {
        const Strip& r = *p.Runway;
        const int steps = std::max(2, static_cast<int>(std::lround(r.Length / kPointSpacingM)));
        const int taxiway_name = net.Name(std::string(1, p.Letter));
        std::vector<int> centre_line;
        for (int k = 0; k <= steps; ++k) {
            const Vec on_runway = r.Start + r.Along * (r.Length * k / steps);
            centre_line.push_back(net.Point(on_runway));
            p.TaxiPoints.push_back(net.Point(on_runway + r.Right * (p.Side * kTaxiwayOffsetM)));
        }
        for (int k = 0; k < steps; ++k) {
            net.Segment(1, centre_line[static_cast<size_t>(k)], centre_line[static_cast<size_t>(k) + 1], r.Index);
            net.Segment(0, p.TaxiPoints[static_cast<size_t>(k)], p.TaxiPoints[static_cast<size_t>(k) + 1], taxiway_name);
        }
        // Connectors at both ends and at every third point between.
        for (int k = 0; k <= steps; ++k) {
            if (k != 0 && k != steps && k % 3 != 0) continue;
            const int name = net.Name(p.Letter + std::to_string(++p.Connectors));
            net.Segment(0, centre_line[static_cast<size_t>(k)], p.TaxiPoints[static_cast<size_t>(k)], name);
        }
    }

    // Terminal aprons beside the parallel taxiways: the longest stretch of gate
    // places along the taxiway that keeps clear of every runway.
    int aprons = 0;
    std::vector<std::pair<Vec, Vec>> all_runways;
    for (const Strip& s : strips) all_runways.emplace_back(s.Start, s.End);
    auto clear = [&](Vec p) {
        for (const auto& [a, b] : all_runways)
            if (Distance_To_Segment(p, a, b) < kApronClearanceM) return false;
        return true;
    };
    for (Parallel& p : parallels) {
        if (aprons == kMaxAprons) break;
        const Strip& r = *p.Runway;
        const Vec lane_shift = r.Right * (p.Side * (kTaxiwayOffsetM + kApronLaneOffsetM));
        const Vec gate_shift = r.Right * (p.Side * (kTaxiwayOffsetM + kApronLaneOffsetM + kGateDepthM));
        const int places = static_cast<int>(r.Length * 0.9 / kGateSpacingM) + 1;
        auto along = [&](int j) { return r.Length * 0.05 + kGateSpacingM * j; };
        int best_start = 0, best_count = 0;
        for (int j = 0, run = 0; j < places; ++j) {
            const Vec on_runway = r.Start + r.Along * along(j);
            run = clear(on_runway + lane_shift) && clear(on_runway + gate_shift) ? run + 1 : 0;
            if (run > best_count) {
                best_count = run;
                best_start = j - run + 1;
            }
        }
        if (best_count < kMinGatesPerApron) continue;
        // A long stretch keeps its middle.
        const int gates = std::min(best_count, kMaxGatesPerApron);
        best_start += (best_count - gates) / 2;

        const int lane_name = net.Name("T" + std::to_string(aprons + 1));
        std::vector<int> lane;
        const int first_half = (gates + 1) / 2;
        for (int j = 0; j < gates; ++j) {
            const Vec on_runway = r.Start + r.Along * along(best_start + j);
            lane.push_back(net.Point(on_runway + lane_shift));
            if (j > 0) net.Segment(0, lane[static_cast<size_t>(j) - 1], lane.back(), lane_name);
            const Vec gate = on_runway + gate_shift;
            const bool second_row = j >= first_half;
            const int32_t code = kGateA + 2 * aprons + (second_row ? 1 : 0);
            const int32_t number = second_row ? j - first_half + 1 : j + 1;
            net.Spots.push_back({static_cast<float>(gate.X), static_cast<float>(gate.Y), kGateRadiusM, code, number, 0});
            net.Segment(2, lane.back(), static_cast<int>(net.Spots.size()) - 1, 0);
        }
        // The lane joins the taxiway at the taxi points nearest its two ends.
        const size_t last = p.TaxiPoints.size() - 1;
        for (int j : {best_start, best_start + gates - 1}) {
            const double fraction = along(j) / r.Length;
            const size_t k = std::min(last, static_cast<size_t>(std::lround(fraction * static_cast<double>(last))));
            const int name = net.Name(p.Letter + std::to_string(++p.Connectors));
            net.Segment(0, p.TaxiPoints[k], j == best_start ? lane.front() : lane.back(), name);
        }
        ++aprons;
    }

    testing::TaxiwayGroupDesc group;
    group.Blocks.push_back(TaxiPointsBlock{net.Points});
    if (!net.Spots.empty()) group.Blocks.push_back(ParkingBlock{net.Spots});
    group.Blocks.push_back(SegmentsBlock{net.Segments});
    group.Blocks.push_back(NamesBlock{net.Names});
    return group;
}

}  // namespace tarmaq::demo

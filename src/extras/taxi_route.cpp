#include "extras/taxi_route.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <queue>
#include <unordered_map>

#include "chart/feet_distance.h"
#include "model/geodesy.h"

namespace tarmaq {

namespace {

constexpr double kFeetPerRadian = 10800 / kPi * kFeetPerNm;
constexpr double kInfinity = std::numeric_limits<double>::infinity();

template <class T>
size_t Filled(const std::vector<T>& list, int32_t count) {
    return std::min(list.size(), static_cast<size_t>(std::max<int32_t>(count, 0)));
}

// Upper case, the ends trimmed and every run of blanks made one blank.
std::string Normal_Name(std::string_view text) {
    std::string out;
    for (char c : text) {
        if (std::isspace(static_cast<unsigned char>(c))) {
            if (!out.empty() && out.back() != ' ') out += ' ';
        } else {
            out += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        }
    }
    while (!out.empty() && out.back() == ' ') out.pop_back();
    return out;
}

// A runway end as typed: "RWY 09L", "runway 9l" and "9L" all read "9L".
std::string Normal_Runway_Id(std::string_view text) {
    std::string s = Normal_Name(text);
    for (std::string_view prefix : {"RUNWAY", "RWY"}) {
        if (s.rfind(prefix, 0) == 0) {
            s.erase(0, prefix.size());
            break;
        }
    }
    s.erase(std::remove(s.begin(), s.end(), ' '), s.end());
    size_t zeros = 0;
    while (zeros + 1 < s.size() && s[zeros] == '0' && std::isdigit(static_cast<unsigned char>(s[zeros + 1]))) ++zeros;
    return s.substr(zeros);
}

bool Parse_Double(std::string_view text, double& value) {
    const std::string s(text);
    char* end = nullptr;
    value = std::strtod(s.c_str(), &end);
    return !s.empty() && end == s.c_str() + s.size() && std::isfinite(value);
}

double Ground_Feet(double lat1, double lon1, double lat2, double lon2) {
    return Central_Angle(lat1, lon1, lat2, lon2) * kFeetPerRadian;
}

// A flat frame in feet east and north of an origin, for the short distances
// of one airport.
struct Flat {
    double Lat0 = 0, Lon0 = 0, CosLat0 = 1;
    Flat(double lat, double lon) : Lat0(lat), Lon0(lon), CosLat0(std::cos(lat * kPi / 180)) {}
    struct Xy {
        double X = 0, Y = 0;
    };
    Xy At(double lat, double lon) const {
        return {(lon - Lon0) * CosLat0 * 60 * kFeetPerNm, (lat - Lat0) * 60 * kFeetPerNm};
    }
    void Back(Xy p, double& lat, double& lon) const {
        lat = Lat0 + p.Y / (60 * kFeetPerNm);
        lon = Lon0 + (CosLat0 != 0 ? p.X / (CosLat0 * 60 * kFeetPerNm) : 0);
    }
};

double Distance_To_Segment(Flat::Xy p, Flat::Xy a, Flat::Xy b) {
    const double dx = b.X - a.X, dy = b.Y - a.Y;
    const double len2 = dx * dx + dy * dy;
    double t = len2 > 0 ? ((p.X - a.X) * dx + (p.Y - a.Y) * dy) / len2 : 0;
    t = std::clamp(t, 0.0, 1.0);
    const double ex = p.X - (a.X + t * dx), ey = p.Y - (a.Y + t * dy);
    return std::sqrt(ex * ex + ey * ey);
}

double Runway_Reach_Ft(const RunwayRecord& runway) { return std::max(0, runway.WidthFt) / 2.0 + kRunwayMarginFt; }

// The runway's centre line in a frame about its middle.
struct CentreLine {
    Flat Frame;
    Flat::Xy A, B;
    double Reach;
    explicit CentreLine(const RunwayRecord& r)
        : Frame((r.PrimaryLat + r.ReciprocalLat) / 2, (r.PrimaryLon + r.ReciprocalLon) / 2),
          A(Frame.At(r.PrimaryLat, r.PrimaryLon)), B(Frame.At(r.ReciprocalLat, r.ReciprocalLon)),
          Reach(Runway_Reach_Ft(r)) {}
    double Distance(Flat::Xy p) const { return Distance_To_Segment(p, A, B); }
};

// Where the leg from p to q first comes within reach of the centre line, as
// a fraction of the leg, or a negative number when it never does. The
// distance along a straight leg to a segment falls and then rises, so its
// least value is found by narrowing and the way in by halving before it.
double Cross(Flat::Xy o, Flat::Xy a, Flat::Xy b) { return (a.X - o.X) * (b.Y - o.Y) - (a.Y - o.Y) * (b.X - o.X); }

// The least distance between two straight segments: nothing when they cross,
// else that of one of the four ends to the other segment.
double Segments_Apart(Flat::Xy p, Flat::Xy q, Flat::Xy a, Flat::Xy b) {
    const double d1 = Cross(a, b, p), d2 = Cross(a, b, q), d3 = Cross(p, q, a), d4 = Cross(p, q, b);
    if (((d1 > 0 && d2 < 0) || (d1 < 0 && d2 > 0)) && ((d3 > 0 && d4 < 0) || (d3 < 0 && d4 > 0))) return 0;
    return std::min(std::min(Distance_To_Segment(p, a, b), Distance_To_Segment(q, a, b)),
                    std::min(Distance_To_Segment(a, p, q), Distance_To_Segment(b, p, q)));
}

double Entry_Along(const CentreLine& line, Flat::Xy p, Flat::Xy q) {
    auto at = [&](double t) { return line.Distance({p.X + t * (q.X - p.X), p.Y + t * (q.Y - p.Y)}); };
    if (at(0) <= line.Reach) return 0;
    // Most legs keep well clear of most runways.
    if (Segments_Apart(p, q, line.A, line.B) > line.Reach) return -1;
    double lo = 0, hi = 1;
    for (int i = 0; i < 60; ++i) {
        const double m1 = lo + (hi - lo) / 3, m2 = hi - (hi - lo) / 3;
        if (at(m1) <= at(m2)) hi = m2;
        else lo = m1;
    }
    double nearest = (lo + hi) / 2;
    if (at(nearest) > line.Reach) {
        if (at(1) > line.Reach) return -1;
        nearest = 1;
    }
    double outside = 0, inside = nearest;
    for (int i = 0; i < 50; ++i) {
        const double m = (outside + inside) / 2;
        (at(m) <= line.Reach ? inside : outside) = m;
    }
    return inside;
}

// The network as a graph: taxi points first, then the parking spots.
struct Edge {
    int32_t A = 0, B = 0;
    double Length = 0;
    int32_t Kind = 0;   // 0 taxi path, 1 runway path, 2 parking link (3: a spot joined straight, it has no link)
    int32_t Group = -1; // kind 0: the taxiway's name; kind 1: the runway; kinds 2, 3: the spot
};

struct Network {
    const AirportRecord& Airport;
    size_t Points = 0, Spots = 0, Runways = 0;
    std::vector<Edge> Edges;
    std::unordered_map<std::string, int32_t> TaxiwayNames;  // normal name to group
    std::vector<std::string> TaxiwayText;                   // group to the name as the data writes it
    std::vector<std::vector<int32_t>> Adjacent;             // node to its edges

    explicit Network(const AirportRecord& airport) : Airport(airport) {
        Points = Filled(airport.TaxiPoints, airport.TaxiPointCount);
        Spots = Filled(airport.Parking, airport.ParkingCount);
        Runways = Filled(airport.Runways, airport.RunwayCount);
        std::unordered_map<std::string, int32_t> runway_of_label;
        for (size_t r = 0; r < Runways; ++r)
            runway_of_label.emplace("Runway " + airport.Runways[r].PrimaryId, static_cast<int32_t>(r));
        const size_t segments = Filled(airport.TaxiSegments, airport.TaxiSegmentCount);
        std::vector<bool> linked(Spots, false);
        for (size_t i = 0; i < segments; ++i) {
            const TaxiSegment& s = airport.TaxiSegments[i];
            // A path whose ends lie outside their lists is damaged data: left out.
            const size_t to_count = s.Kind == 2 ? Spots : Points;
            if (s.Kind < 0 || s.Kind > 2 || s.FromPoint < 0 || static_cast<size_t>(s.FromPoint) >= Points ||
                s.ToPoint < 0 || static_cast<size_t>(s.ToPoint) >= to_count)
                continue;
            Edge e;
            e.A = s.FromPoint;
            e.B = s.Kind == 2 ? static_cast<int32_t>(Points) + s.ToPoint : s.ToPoint;
            e.Kind = s.Kind;
            if (s.Kind == 0) {
                e.Group = Taxiway_Group(s.Label);
            } else if (s.Kind == 1) {
                const auto r = runway_of_label.find(s.Label);
                e.Group = r == runway_of_label.end() ? -1 : r->second;
            } else {
                e.Group = s.ToPoint;
                linked[static_cast<size_t>(s.ToPoint)] = true;
            }
            Add(e);
        }
        Adjacent.assign(Points + Spots, {});
        for (size_t i = 0; i < Edges.size(); ++i) {
            Adjacent[static_cast<size_t>(Edges[i].A)].push_back(static_cast<int32_t>(i));
            if (Edges[i].B != Edges[i].A) Adjacent[static_cast<size_t>(Edges[i].B)].push_back(static_cast<int32_t>(i));
        }
        Linked = std::move(linked);
    }

    int32_t Taxiway_Group(const std::string& label) {
        const std::string name = Normal_Name(label);
        if (name.empty()) return -1;  // an unnamed path belongs to no taxiway a via list can name
        const auto [it, added] = TaxiwayNames.emplace(name, static_cast<int32_t>(TaxiwayText.size()));
        if (added) TaxiwayText.push_back(label);
        return it->second;
    }

    void Add(Edge e) {
        const RoutePoint a = Node(e.A), b = Node(e.B);
        e.Length = Ground_Feet(a.Latitude, a.Longitude, b.Latitude, b.Longitude);
        if (!std::isfinite(e.Length)) return;
        Edges.push_back(e);
    }

    RoutePoint Node(int32_t node) const {
        const auto n = static_cast<size_t>(node);
        if (n < Points) return {Airport.TaxiPoints[n].Latitude, Airport.TaxiPoints[n].Longitude, node, -1};
        const ParkingSpot& spot = Airport.Parking[n - Points];
        return {spot.Latitude, spot.Longitude, -1, static_cast<int32_t>(n - Points)};
    }
    int32_t Spot_Node(int32_t spot) const { return static_cast<int32_t>(Points) + spot; }

    // A spot with no link of its own is joined straight to a taxi point.
    void Join_Spot(int32_t spot, int32_t point) {
        Edge e;
        e.A = point;
        e.B = Spot_Node(spot);
        e.Kind = 3;
        e.Group = spot;
        const size_t before = Edges.size();
        Add(e);
        if (Edges.size() == before) return;
        const auto i = static_cast<int32_t>(before);
        Adjacent[static_cast<size_t>(point)].push_back(i);
        Adjacent[static_cast<size_t>(Spot_Node(spot))].push_back(i);
    }
    bool Has_Link(int32_t spot) const { return Linked[static_cast<size_t>(spot)]; }

    std::vector<bool> Linked;  // the spot has a link of its own
};

// One name of a via list: a taxiway's paths, or a runway's runway paths.
struct ViaItem {
    std::string Text;
    int32_t Kind = 0;  // 0 taxiway, 1 runway
    int32_t Group = -1;
    bool Takes(const Edge& e) const { return e.Kind == Kind && e.Group == Group; }
};

std::optional<int32_t> Find_Runway(const AirportRecord& airport, std::string_view text) {
    const std::string wanted = Normal_Runway_Id(text);
    if (wanted.empty()) return std::nullopt;
    const size_t runways = Filled(airport.Runways, airport.RunwayCount);
    for (size_t r = 0; r < runways; ++r) {
        const RunwayRecord& rw = airport.Runways[r];
        const std::string p = Normal_Runway_Id(rw.PrimaryId), q = Normal_Runway_Id(rw.ReciprocalId);
        if (wanted == p || wanted == q || wanted == p + "/" + q || wanted == p + "-" + q || wanted == q + "/" + p ||
            wanted == q + "-" + p)
            return static_cast<int32_t>(r);
    }
    return std::nullopt;
}

std::optional<int32_t> Find_Runway_End(const AirportRecord& airport, std::string_view text, bool& primary) {
    const std::string wanted = Normal_Runway_Id(text);
    const size_t runways = Filled(airport.Runways, airport.RunwayCount);
    for (size_t r = 0; r < runways; ++r) {
        const RunwayRecord& rw = airport.Runways[r];
        for (bool p : {true, false}) {
            const std::string id = Normal_Runway_Id(p ? rw.PrimaryId : rw.ReciprocalId);
            if (!id.empty() && id == wanted) {
                primary = p;
                return static_cast<int32_t>(r);
            }
        }
    }
    return std::nullopt;
}

std::string Runway_End_Id(const AirportRecord& airport, int32_t runway, bool primary) {
    const RunwayRecord& r = airport.Runways[static_cast<size_t>(runway)];
    return primary ? r.PrimaryId : r.ReciprocalId;
}

RouteResult Failed(RouteFailure failure, std::string name, std::string message) {
    RouteResult out;
    out.Failure = failure;
    out.Name = std::move(name);
    out.Message = std::move(message);
    return out;
}

std::string Airport_Name(const AirportRecord& airport) { return airport.Icao.empty() ? airport.Name : airport.Icao; }

bool Valid_End(const AirportRecord& airport, const RouteEnd& end) {
    switch (end.What) {
    case RouteEnd::Kind::Parking:
        return end.Parking >= 0 && static_cast<size_t>(end.Parking) < Filled(airport.Parking, airport.ParkingCount);
    case RouteEnd::Kind::RunwayEnd:
        return end.Runway >= 0 && static_cast<size_t>(end.Runway) < Filled(airport.Runways, airport.RunwayCount);
    case RouteEnd::Kind::Position: return std::isfinite(end.Latitude) && std::isfinite(end.Longitude);
    }
    return false;
}

// The hold-shorts of a route: for each runway, where the route first enters
// it; a runway the route starts on counts only once it has left and come back.
std::vector<HoldShort> Find_Hold_Shorts(const AirportRecord& airport, const std::vector<RoutePoint>& points) {
    struct Found {
        size_t Leg;
        double Along;
        HoldShort Hold;
    };
    std::vector<Found> found;
    if (points.empty()) return {};
    const size_t runways = Filled(airport.Runways, airport.RunwayCount);
    for (size_t r = 0; r < runways; ++r) {
        const RunwayRecord& runway = airport.Runways[r];
        const CentreLine line(runway);
        std::vector<Flat::Xy> xy;
        xy.reserve(points.size());
        for (const RoutePoint& p : points) xy.push_back(line.Frame.At(p.Latitude, p.Longitude));
        bool inside = line.Distance(xy[0]) <= line.Reach;
        for (size_t i = 0; i + 1 < xy.size(); ++i) {
            if (inside) {
                inside = line.Distance(xy[i + 1]) <= line.Reach;
                continue;
            }
            const double t = Entry_Along(line, xy[i], xy[i + 1]);
            if (t < 0) continue;
            HoldShort hold;
            hold.Runway = static_cast<int32_t>(r);
            hold.Designation = Runway_Designation(runway);
            hold.Leg = i;
            line.Frame.Back({xy[i].X + t * (xy[i + 1].X - xy[i].X), xy[i].Y + t * (xy[i + 1].Y - xy[i].Y)},
                            hold.Latitude, hold.Longitude);
            // A millionth of a degree is a few inches.
            hold.Latitude = Round_Decimals(hold.Latitude, 6);
            hold.Longitude = Round_Decimals(hold.Longitude, 6);
            found.push_back({i, t, hold});
            break;
        }
    }
    std::stable_sort(found.begin(), found.end(), [](const Found& a, const Found& b) {
        return a.Leg != b.Leg ? a.Leg < b.Leg : a.Along < b.Along;
    });
    std::vector<HoldShort> out;
    for (Found& f : found) out.push_back(std::move(f.Hold));
    return out;
}

}  // namespace

std::string Runway_Designation(const RunwayRecord& runway) { return runway.PrimaryId + "/" + runway.ReciprocalId; }

bool On_Runway(const RunwayRecord& runway, double latitude, double longitude) {
    const CentreLine line(runway);
    return line.Distance(line.Frame.At(latitude, longitude)) <= line.Reach;
}

std::vector<std::string> Split_Via(std::string_view text) {
    std::vector<std::string> out;
    std::string word;
    for (char c : text) {
        if (c == ',' || std::isspace(static_cast<unsigned char>(c))) {
            if (!word.empty()) out.push_back(std::move(word));
            word.clear();
        } else {
            word += c;
        }
    }
    if (!word.empty()) out.push_back(std::move(word));
    return out;
}

std::optional<RouteEnd> Find_Route_End(const AirportRecord& airport, std::string_view text, bool positions,
                                       bool runway_ends) {
    const std::string name = Normal_Name(text);
    if (name.empty()) return std::nullopt;
    const size_t spots = Filled(airport.Parking, airport.ParkingCount);
    RouteEnd end;
    if (name[0] == '#') {
        int32_t index = -1;
        const char* last = name.data() + name.size();
        const auto [ptr, ec] = std::from_chars(name.data() + 1, last, index);
        if (ec != std::errc() || ptr != last || name.size() == 1 || index < 0 || static_cast<size_t>(index) >= spots)
            return std::nullopt;
        end.Parking = index;
        return end;
    }
    if (positions) {
        const size_t comma = name.find(',');
        double lat = 0, lon = 0;
        if (comma != std::string::npos && Parse_Double(Normal_Name(name.substr(0, comma)), lat) &&
            Parse_Double(Normal_Name(name.substr(comma + 1)), lon) && lat >= -90 && lat <= 90 && lon >= -180 &&
            lon <= 180) {
            end.What = RouteEnd::Kind::Position;
            end.Latitude = lat;
            end.Longitude = lon;
            return end;
        }
    }
    if (runway_ends) {
        bool primary = true;
        if (const auto r = Find_Runway_End(airport, name, primary)) {
            end.What = RouteEnd::Kind::RunwayEnd;
            end.Runway = *r;
            end.Primary = primary;
            return end;
        }
    }
    for (size_t i = 0; i < spots; ++i) {
        if (Normal_Name(airport.Parking[i].Label) == name) {
            end.Parking = static_cast<int32_t>(i);
            return end;
        }
    }
    return std::nullopt;
}

std::string Route_End_Text(const AirportRecord& airport, const RouteEnd& end) {
    if (!Valid_End(airport, end)) return "?";
    switch (end.What) {
    case RouteEnd::Kind::Parking: return airport.Parking[static_cast<size_t>(end.Parking)].Label;
    case RouteEnd::Kind::RunwayEnd: return Runway_End_Id(airport, end.Runway, end.Primary);
    case RouteEnd::Kind::Position: {
        char text[64];
        char* p = std::to_chars(text, text + 30, end.Latitude).ptr;
        *p++ = ',';
        p = std::to_chars(p, text + sizeof text, end.Longitude).ptr;
        return std::string(text, p);
    }
    }
    return "?";
}

RouteResult Plan_Taxi_Route(const AirportRecord& airport, std::string_view from, std::string_view to,
                            const std::vector<std::string>& via) {
    const std::string icao = Airport_Name(airport);
    const auto start = Find_Route_End(airport, from, /*positions=*/true, /*runway_ends=*/false);
    if (!start)
        return Failed(RouteFailure::UnknownName, std::string(from),
                      icao + " has no parking spot \"" + std::string(from) + "\".");
    const auto end = Find_Route_End(airport, to, /*positions=*/false, /*runway_ends=*/true);
    if (!end)
        return Failed(RouteFailure::UnknownName, std::string(to),
                      icao + " has no runway end or parking spot \"" + std::string(to) + "\".");
    return Plan_Taxi_Route(airport, *start, *end, via);
}

RouteResult Plan_Taxi_Route(const AirportRecord& airport, const RouteEnd& from, const RouteEnd& to,
                            const std::vector<std::string>& via) {
    const std::string icao = Airport_Name(airport);
    if (!Valid_End(airport, from) || from.What == RouteEnd::Kind::RunwayEnd)
        return Failed(RouteFailure::UnknownName, Route_End_Text(airport, from), icao + " has no such start.");
    if (!Valid_End(airport, to) || to.What == RouteEnd::Kind::Position)
        return Failed(RouteFailure::UnknownName, Route_End_Text(airport, to), icao + " has no such destination.");
    Network net(airport);

    std::vector<ViaItem> items;
    for (const std::string& name : via) {
        ViaItem item{name};
        if (const auto t = net.TaxiwayNames.find(Normal_Name(name)); t != net.TaxiwayNames.end()) {
            item.Group = t->second;
        } else if (const auto r = Find_Runway(airport, name)) {
            item.Kind = 1;
            item.Group = *r;
        } else {
            return Failed(RouteFailure::UnknownName, name, icao + " has no taxiway or runway \"" + name + "\".");
        }
        items.push_back(std::move(item));
    }
    const size_t stages = items.size() + 1;  // stage s: the first s names taken, the last of them in use
    const std::string from_text = Route_End_Text(airport, from), to_text = Route_End_Text(airport, to);
    const std::string no_route = "No taxi route from " + from_text + " to " + to_text + ": ";

    // What the route may start on: with a via list, the first name's paths.
    auto may_start_on = [&](const Edge& e) {
        return items.empty() ? e.Kind == 0 : items[0].Takes(e);
    };
    auto nearest_point = [&](double lat, double lon) {
        int32_t best = -1;
        double best_ft = kInfinity;
        for (const Edge& e : net.Edges) {
            if (!may_start_on(e)) continue;
            for (int32_t node : {e.A, e.B}) {
                const RoutePoint p = net.Node(node);
                const double ft = Ground_Feet(lat, lon, p.Latitude, p.Longitude);
                if (ft < best_ft) {
                    best_ft = ft;
                    best = node;
                }
            }
        }
        return best;
    };
    // A spot with no link of its own is joined straight to the nearest point.
    for (const RouteEnd* end : {&from, &to}) {
        if (end->What != RouteEnd::Kind::Parking || net.Has_Link(end->Parking)) continue;
        const ParkingSpot& spot = airport.Parking[static_cast<size_t>(end->Parking)];
        const int32_t point = nearest_point(spot.Latitude, spot.Longitude);
        if (point >= 0) net.Join_Spot(end->Parking, point);
    }

    int32_t start_node = -1;
    if (from.What == RouteEnd::Kind::Parking) {
        start_node = net.Spot_Node(from.Parking);
    } else {
        start_node = nearest_point(from.Latitude, from.Longitude);
        if (start_node < 0)
            return Failed(RouteFailure::NoConnection, "", no_route + "no taxiway the route may take is there.");
    }

    // The goals: the end's spot, or the points where a taxi path meets the
    // runway, nearest the end's threshold first.
    std::vector<int32_t> goals;
    double goal_lat = 0, goal_lon = 0;
    if (to.What == RouteEnd::Kind::Parking) {
        goals.push_back(net.Spot_Node(to.Parking));
        goal_lat = airport.Parking[static_cast<size_t>(to.Parking)].Latitude;
        goal_lon = airport.Parking[static_cast<size_t>(to.Parking)].Longitude;
    } else {
        const RunwayRecord& runway = airport.Runways[static_cast<size_t>(to.Runway)];
        goal_lat = to.Primary ? runway.PrimaryLat : runway.ReciprocalLat;
        goal_lon = to.Primary ? runway.PrimaryLon : runway.ReciprocalLon;
        const CentreLine line(runway);
        std::vector<std::pair<double, int32_t>> meets;
        std::vector<bool> seen(net.Points, false);
        for (const Edge& e : net.Edges) {
            if (e.Kind != 0) continue;
            for (int32_t node : {e.A, e.B}) {
                if (seen[static_cast<size_t>(node)]) continue;
                seen[static_cast<size_t>(node)] = true;
                const RoutePoint p = net.Node(node);
                if (line.Distance(line.Frame.At(p.Latitude, p.Longitude)) <= line.Reach)
                    meets.emplace_back(Ground_Feet(goal_lat, goal_lon, p.Latitude, p.Longitude), node);
            }
        }
        std::sort(meets.begin(), meets.end());
        for (const auto& m : meets) goals.push_back(m.second);
        if (goals.empty())
            return Failed(RouteFailure::NoConnection, Runway_Designation(runway),
                          no_route + "no taxi path meets runway " + Runway_Designation(runway) + ".");
    }

    // Shortest paths over (node, stage).
    const size_t nodes = net.Adjacent.size();
    const size_t last_stage = stages - 1;
    std::vector<double> dist(nodes * stages, kInfinity);
    std::vector<int32_t> via_edge(nodes * stages, -1), previous(nodes * stages, -1);
    using Entry = std::pair<double, int32_t>;
    std::priority_queue<Entry, std::vector<Entry>, std::greater<Entry>> queue;
    auto state = [&](int32_t node, size_t stage) { return static_cast<int32_t>(static_cast<size_t>(node) * stages + stage); };
    const int32_t first = state(start_node, 0);
    dist[static_cast<size_t>(first)] = 0;
    queue.emplace(0, first);
    const int32_t from_spot = from.What == RouteEnd::Kind::Parking ? from.Parking : -1;
    const int32_t to_spot = to.What == RouteEnd::Kind::Parking ? to.Parking : -1;
    while (!queue.empty()) {
        // Plain names, not a structured binding: the lambda below takes them.
        const double d = queue.top().first;
        const int32_t s = queue.top().second;
        queue.pop();
        if (d > dist[static_cast<size_t>(s)]) continue;
        const auto node = static_cast<int32_t>(static_cast<size_t>(s) / stages);
        const size_t stage = static_cast<size_t>(s) % stages;
        for (int32_t ei : net.Adjacent[static_cast<size_t>(node)]) {
            const Edge& e = net.Edges[static_cast<size_t>(ei)];
            const int32_t other = e.A == node ? e.B : e.A;
            auto relax = [&](size_t next_stage) {
                const auto t = static_cast<size_t>(state(other, next_stage));
                const double nd = d + e.Length;
                if (nd >= dist[t]) return;
                dist[t] = nd;
                via_edge[t] = ei;
                previous[t] = s;
                queue.emplace(nd, static_cast<int32_t>(t));
            };
            if (e.Kind >= 2) {
                // Only the start's own link, out of it, and the end's own link, into it.
                const bool out_of_start = e.Group == from_spot && node == net.Spot_Node(from_spot) && stage == 0;
                const bool into_end = e.Group == to_spot && other == net.Spot_Node(to_spot) && stage == last_stage;
                if (out_of_start || into_end) relax(stage);
                continue;
            }
            if (items.empty()) {
                if (e.Kind == 0) relax(0);
                continue;
            }
            if (stage >= 1 && items[stage - 1].Takes(e)) relax(stage);
            if (stage < items.size() && items[stage].Takes(e)) relax(stage + 1);
        }
    }

    int32_t goal = -1;
    for (int32_t g : goals) {
        if (std::isfinite(dist[static_cast<size_t>(state(g, last_stage))])) {
            goal = state(g, last_stage);
            break;
        }
    }
    auto name_of = [&](const Edge& e) -> std::string {
        if (e.Kind == 0) return e.Group >= 0 ? net.TaxiwayText[static_cast<size_t>(e.Group)] : std::string();
        if (e.Kind == 1 && e.Group >= 0) return Runway_Designation(airport.Runways[static_cast<size_t>(e.Group)]);
        return {};
    };
    if (goal < 0) {
        // The state reached furthest down the via list, then nearest the goal,
        // and the last named path on its way there.
        int32_t best = -1;
        size_t best_stage = 0;
        double best_ft = kInfinity;
        for (size_t s = 0; s < dist.size(); ++s) {
            if (!std::isfinite(dist[s])) continue;
            const size_t stage = s % stages;
            const RoutePoint p = net.Node(static_cast<int32_t>(s / stages));
            const double ft = Ground_Feet(goal_lat, goal_lon, p.Latitude, p.Longitude);
            if (best < 0 || stage > best_stage || (stage == best_stage && ft < best_ft)) {
                best = static_cast<int32_t>(s);
                best_stage = stage;
                best_ft = ft;
            }
        }
        std::string last;
        for (int32_t s = best; s >= 0 && last.empty() && via_edge[static_cast<size_t>(s)] >= 0;
             s = previous[static_cast<size_t>(s)])
            last = name_of(net.Edges[static_cast<size_t>(via_edge[static_cast<size_t>(s)])]);
        if (last.empty())
            return Failed(RouteFailure::NoConnection, "",
                          no_route + from_text +
                              (items.empty() ? " joins no taxiway." : " reaches no taxiway " + items[0].Text + "."));
        return Failed(RouteFailure::NoConnection, last,
                      no_route + "the network does not go on beyond taxiway " + last + ".");
    }

    RouteResult result;
    TaxiRoute& route = result.Route;
    std::vector<int32_t> path_edges;
    int32_t s = goal;
    for (; via_edge[static_cast<size_t>(s)] >= 0; s = previous[static_cast<size_t>(s)])
        path_edges.push_back(via_edge[static_cast<size_t>(s)]);
    std::reverse(path_edges.begin(), path_edges.end());
    int32_t node = start_node;
    route.Points.push_back(net.Node(node));
    for (int32_t ei : path_edges) {
        const Edge& e = net.Edges[static_cast<size_t>(ei)];
        node = e.A == node ? e.B : e.A;
        route.Points.push_back(net.Node(node));
        route.LengthFt += e.Length;
        const std::string name = name_of(e);
        if (name.empty()) continue;
        if (route.Taxiways.empty() || Normal_Name(route.Taxiways.back()) != Normal_Name(name))
            route.Taxiways.push_back(name);
    }
    route.HoldShorts = Find_Hold_Shorts(airport, route.Points);
    if (to.What == RouteEnd::Kind::RunwayEnd) {
        route.ToRunway = to.Runway;
        route.ToPrimary = to.Primary;
    }
    return result;
}

}  // namespace tarmaq

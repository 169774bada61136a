#include "testing/label_check.h"

#include <algorithm>
#include <cmath>
#include <set>

#include "chart/chart_drawing.h"
#include "chart/plane_marker.h"
#include "chart/recording_canvas.h"
#include "chart/text_metric.h"
#include "extras/label_placer.h"

namespace tarmaq::testing {

namespace {

// Hands the frame to the placer (or, without one, answers the layers' own
// places) and keeps what it was given and answered.
class KeptPlaces : public LabelPlacer {
public:
    explicit KeptPlaces(LabelPlacer* placer) : placer_(placer) {}
    const std::vector<LabelPlace>& Place(Canvas& canvas, const ChartLabels& labels, const ChartText* aircraft,
                                         LabelPlace& aircraft_place) override {
        Labels = labels;
        if (placer_) {
            Places = placer_->Place(canvas, labels, aircraft, aircraft_place);
            return Places;
        }
        Places.clear();
        for (const ChartText& text : labels.Texts) Places.push_back({text.At, true});
        aircraft_place = aircraft ? LabelPlace{aircraft->At, true} : LabelPlace{};
        return Places;
    }
    ChartLabels Labels;
    std::vector<LabelPlace> Places;

private:
    LabelPlacer* placer_;
};

struct Box {
    TextBox Area;
    LabelKind Kind;
    std::string Text;
};

std::vector<Box> Frame(const AirportRecord& airport, const ChartView& view, const DisplayOptions& options,
                       std::optional<PlanePosition> plane, LabelPlacer* placer, std::vector<ChartLine>& runways) {
    static const MagvarGrid grid{};
    AirspaceList no_airspaces;
    RecordingCanvas canvas(view.ChartWidthPx, view.ChartHeightPx);
    KeptPlaces kept(placer);
    LabelFrame frame;
    frame.Placer = &kept;
    frame.HasAircraft = plane && Your_Plane_Text(view, true, plane->Latitude, plane->Longitude, frame.Aircraft);
    Draw_Chart(canvas, view, airport, no_airspaces, options, grid, nullptr, nullptr, &frame);
    if (plane)
        Draw_Your_Plane(canvas, view, true, plane->Latitude, plane->Longitude, plane->Heading,
                        frame.HasAircraft ? &frame.AircraftPlace : nullptr);
    std::vector<Box> boxes;
    for (size_t i = 0; i < kept.Labels.Texts.size(); ++i) {
        const ChartText& text = kept.Labels.Texts[i];
        if (!kept.Places[i].Shown || text.Text.empty()) continue;
        const TextSize size = Estimate_Text_Extent(text.Text);
        boxes.push_back({{kept.Places[i].At.x, kept.Places[i].At.y, size.Width, size.Height}, text.Kind, text.Text});
    }
    if (frame.HasAircraft && frame.AircraftPlace.Shown) {
        const TextSize size = Estimate_Text_Extent(frame.Aircraft.Text);
        boxes.push_back({{frame.AircraftPlace.At.x, frame.AircraftPlace.At.y, size.Width, size.Height},
                         LabelKind::Aircraft, frame.Aircraft.Text});
    }
    // Every text the canvas was given is one of these boxes, at its place.
    size_t written = 0;
    for (const CanvasCall& call : canvas.Calls_Of(CallKind::TextOut)) {
        const bool found = std::any_of(boxes.begin(), boxes.end(), [&](const Box& b) {
            return b.Text == call.Text && b.Area.X == call.P1.x && b.Area.Y == call.P1.y;
        });
        if (found && !call.Text.empty()) ++written;
    }
    if (written != boxes.size()) boxes.push_back({{-1, -1, 0, 0}, LabelKind::Airspace, "(texts drawn elsewhere)"});
    runways = kept.Labels.Runways;
    return boxes;
}

bool On_Surface(const TextBox& b, const ChartView& view) {
    return b.W > 0 && b.H > 0 && b.X < view.ChartWidthPx && b.X + b.W > 0 && b.Y < view.ChartHeightPx &&
           b.Y + b.H > 0;
}

double Cross(double ax, double ay, double bx, double by, double cx, double cy) {
    return (bx - ax) * (cy - ay) - (by - ay) * (cx - ax);
}

bool Segments_Meet(double ax, double ay, double bx, double by, double cx, double cy, double dx, double dy) {
    const double d1 = Cross(cx, cy, dx, dy, ax, ay), d2 = Cross(cx, cy, dx, dy, bx, by);
    const double d3 = Cross(ax, ay, bx, by, cx, cy), d4 = Cross(ax, ay, bx, by, dx, dy);
    return ((d1 > 0) != (d2 > 0) || d1 == 0 || d2 == 0) && ((d3 > 0) != (d4 > 0) || d3 == 0 || d4 == 0);
}

// The 2-pixel line touches the box: an end inside it, or the line across one
// of its sides (the box grown by the line's half width).
bool Crosses(const ChartLine& line, const TextBox& b) {
    const double l = b.X - 1, t = b.Y - 1, r = b.X + b.W, bo = b.Y + b.H;
    const auto inside = [&](PixelPoint p) { return p.x >= l && p.x <= r && p.y >= t && p.y <= bo; };
    if (inside(line.From) || inside(line.To)) return true;
    const double ax = line.From.x, ay = line.From.y, bx = line.To.x, by = line.To.y;
    return Segments_Meet(ax, ay, bx, by, l, t, r, t) || Segments_Meet(ax, ay, bx, by, r, t, r, bo) ||
           Segments_Meet(ax, ay, bx, by, r, bo, l, bo) || Segments_Meet(ax, ay, bx, by, l, bo, l, t);
}

int Overlapping_Pairs(const std::vector<Box>& boxes, std::string* first) {
    int pairs = 0;
    for (size_t i = 0; i < boxes.size(); ++i)
        for (size_t j = i + 1; j < boxes.size(); ++j)
            if (Boxes_Overlap(boxes[i].Area, boxes[j].Area)) {
                if (first && pairs == 0)
                    *first = "'" + boxes[i].Text + "' at " + std::to_string(boxes[i].Area.X) + "," +
                             std::to_string(boxes[i].Area.Y) + " and '" + boxes[j].Text + "' at " +
                             std::to_string(boxes[j].Area.X) + "," + std::to_string(boxes[j].Area.Y);
                ++pairs;
            }
    return pairs;
}

}  // namespace

ChartView Chart_View_At(double latitude, double longitude, int16_t level, int32_t width, int32_t height) {
    ChartView view;
    view.ChartWidthPx = width;
    view.ChartHeightPx = height;
    Start_View(view, longitude, latitude);
    while (view.ZoomLevel < level) Zoom_In(view);
    return view;
}

LabelCheck Check_Labels(const AirportRecord& airport, const ChartView& view, const DisplayOptions& options,
                        std::optional<PlanePosition> plane) {
    LabelCheck check;
    std::vector<ChartLine> runways;
    std::vector<Box> seed = Frame(airport, view, options, plane, nullptr, runways);
    std::erase_if(seed, [&](const Box& b) { return !On_Surface(b.Area, view); });
    DeclutterPlacer placer;
    const std::vector<Box> placed = Frame(airport, view, options, plane, &placer, runways);

    check.SeedOverlaps = Overlapping_Pairs(seed, nullptr);
    check.Overlaps = Overlapping_Pairs(placed, &check.FirstOverlap);
    check.SeedTexts = seed.size();
    check.Texts = placed.size();
    std::set<std::string> seed_texts, kept_texts;
    for (const Box& b : seed) seed_texts.insert(b.Text);
    for (const Box& b : placed) {
        kept_texts.insert(b.Text);
        if (b.Kind == LabelKind::Aircraft) check.PlaneShown = true;
        if (b.Kind == LabelKind::TaxiwayName)
            for (const ChartLine& line : runways)
                if (Crosses(line, b.Area)) ++check.NamesOnRunways;
    }
    for (const Box& b : seed) {
        if (kept_texts.count(b.Text)) continue;
        if (b.Kind == LabelKind::TaxiwayName) check.MissingTaxiwayNames.push_back(b.Text);
        if (b.Kind == LabelKind::RunwayEnd) check.MissingRunwayEnds.push_back(b.Text);
    }
    check.SeedDistinct = seed_texts.size();
    for (const std::string& t : seed_texts) check.KeptDistinct += kept_texts.count(t);
    return check;
}

}  // namespace tarmaq::testing

// One chart frame of a large airport and one of a busy airspace list, drawn on
// the recording and SVG canvases, each beside the same frame on a canvas that
// does nothing (the cost of the layer code alone).
#include <benchmark/benchmark.h>

#include "chart/chart_drawing.h"
#include "chart/recording_canvas.h"
#include "chart/svg_canvas.h"
#include "extras/label_placer.h"
#include "testing/chart_fixtures.h"

namespace {

using namespace tarmaq;

class NullCanvas : public Canvas {
public:
    NullCanvas(int32_t width, int32_t height) : Canvas(width, height) {}
    void Ellipse(int32_t, int32_t, int32_t, int32_t) override {}
    void Arc(int32_t, int32_t, int32_t, int32_t, PixelPoint, PixelPoint) override {}
    void Rectangle(int32_t, int32_t, int32_t, int32_t) override {}
    void Text_Out(PixelPoint, const std::string&) override {}
    TextSize Text_Extent(const std::string&) override { return {}; }

protected:
    void Draw_Line(PixelPoint, PixelPoint) override {}
};

constexpr double kLat = 47.45;
constexpr double kLon = -122.3;
constexpr int32_t kWidth = 1280;
constexpr int32_t kHeight = 960;

struct Scene {
    // A grid of n x n taxi points gives 2n(n - 1) taxi segments, plus one to
    // each parking spot: n = 40 1,600 points and about 3,400 segments (a large
    // real airport), n = 70 4,900 points and about 10,000 segments (the
    // largest).
    explicit Scene(int n) : Airport(testing::Generated_Airport(kLat, kLon, n, n * 8, 12)) {}
    AirportRecord Airport;
    AirspaceList Airspaces = testing::Generated_Airspaces(kLat, kLon, 50);  // 350 shape items
    MagvarGrid Grid{};
    ChartView View_At(int16_t level) const {
        ChartView view;
        view.ChartWidthPx = kWidth;
        view.ChartHeightPx = kHeight;
        Start_View(view, kLon, kLat);
        while (view.ZoomLevel < level) Zoom_In(view);
        return view;
    }
};

Scene& The_Scene(int n) {
    static Scene large(40);
    static Scene stress(70);
    return n == 70 ? stress : large;
}

// The third argument: 1 for a frame as the window and the command line draw
// it, every one of them the first included, with the taxi labels' places
// found when the window took up the airport; 0 for a frame that finds every
// place itself (a printed page).
TaxiLabelMemo* Labels_For(benchmark::State& state, const AirportRecord& airport, TaxiLabelMemo& kept) {
    if (state.range(2) != 1) return nullptr;
    Place_Taxi_Labels(airport, kept);
    return &kept;
}

template <class C>
void Frame(benchmark::State& state, int16_t level, C& canvas) {
    // A frame starts from a cleared surface; the recording keeps its capacity.
    Scene& s = The_Scene(static_cast<int>(state.range(0)));
    const ChartView view = s.View_At(level);
    const DisplayOptions options;
    TaxiLabelMemo kept;
    TaxiLabelMemo* labels = Labels_For(state, s.Airport, kept);
    size_t calls = 0;
    for (auto _ : state) {
        if constexpr (std::is_same_v<C, RecordingCanvas>) canvas.Clear();
        Draw_Chart(canvas, view, s.Airport, s.Airspaces, options, s.Grid, labels);
        if constexpr (std::is_same_v<C, RecordingCanvas>) calls = canvas.Calls().size();
        benchmark::ClobberMemory();
    }
    state.counters["segments"] = s.Airport.TaxiSegmentCount;
    state.counters["taxi_points"] = s.Airport.TaxiPointCount;
    if (calls > 0) state.counters["calls"] = static_cast<double>(calls);
}

// Arguments: the taxi grid's side (the airport's size), the zoom level (40
// draws the airport layout, 9 the airspaces) and the kind of frame.
template <class C>
void BM_Chart_Frame(benchmark::State& state) {
    C canvas(kWidth, kHeight);
    Frame(state, static_cast<int16_t>(state.range(1)), canvas);
}

// The SVG document grows with each frame, so each frame gets a fresh one.
void BM_Chart_Frame_Svg(benchmark::State& state) {
    Scene& s = The_Scene(static_cast<int>(state.range(0)));
    const ChartView view = s.View_At(static_cast<int16_t>(state.range(1)));
    TaxiLabelMemo kept;
    TaxiLabelMemo* labels = Labels_For(state, s.Airport, kept);
    for (auto _ : state) {
        SvgCanvas canvas(kWidth, kHeight);
        Draw_Chart(canvas, view, s.Airport, s.Airspaces, DisplayOptions{}, s.Grid, labels);
        benchmark::DoNotOptimize(canvas.Document());
    }
}

// A frame with "Declutter Labels" on, the taxi labels' places found when the
// window took up the airport. Arguments: the grid's side, the zoom level and
// whether the texts' places are kept from the frame before (1: the window's
// frame each second while the view stays; 0: a frame that places them all,
// as after a zoom or a recentring, a printed page or the command line).
template <class C>
void BM_Chart_Frame_Decluttered(benchmark::State& state) {
    Scene& s = The_Scene(static_cast<int>(state.range(0)));
    const ChartView view = s.View_At(static_cast<int16_t>(state.range(1)));
    const bool kept_places = state.range(2) == 1;
    TaxiLabelMemo taxi_labels;
    Place_Taxi_Labels(s.Airport, taxi_labels);
    DeclutterPlacer kept;
    LabelFrame frame;
    RecordingCanvas recording(kWidth, kHeight);
    size_t shown = 0;
    for (auto _ : state) {
        DeclutterPlacer fresh;
        frame.Placer = kept_places ? &kept : &fresh;
        if constexpr (std::is_same_v<C, RecordingCanvas>) {
            recording.Clear();
            Draw_Chart(recording, view, s.Airport, s.Airspaces, DisplayOptions{}, s.Grid, &taxi_labels, nullptr,
                       &frame);
            shown = recording.Texts().size();
        } else {
            SvgCanvas canvas(kWidth, kHeight);
            Draw_Chart(canvas, view, s.Airport, s.Airspaces, DisplayOptions{}, s.Grid, &taxi_labels, nullptr,
                       &frame);
            benchmark::DoNotOptimize(canvas.Document());
        }
        benchmark::ClobberMemory();
    }
    state.counters["texts"] = static_cast<double>(frame.Labels.Texts.size());
    if (shown > 0) state.counters["shown"] = static_cast<double>(shown);
}
#define TARMAQ_DECLUTTERED(bench)                                                                         \
    bench->ArgNames({"grid", "level", "kept"})                                                           \
        ->Args({70, 40, 1})->Args({70, 40, 0})->Args({40, 40, 1})->Args({40, 40, 0})->Args({70, 36, 1})->Args({70, 36, 0})      \
        ->Unit(benchmark::kMicrosecond)
TARMAQ_DECLUTTERED(BENCHMARK_TEMPLATE(BM_Chart_Frame_Decluttered, RecordingCanvas));
TARMAQ_DECLUTTERED(BENCHMARK_TEMPLATE(BM_Chart_Frame_Decluttered, SvgCanvas));

// What taking up an airport adds for its taxi labels, once: every place found.
void BM_Place_Taxi_Labels(benchmark::State& state) {
    Scene& s = The_Scene(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        TaxiLabelMemo labels;
        Place_Taxi_Labels(s.Airport, labels);
        benchmark::DoNotOptimize(labels);
    }
    state.counters["segments"] = s.Airport.TaxiSegmentCount;
}
BENCHMARK(BM_Place_Taxi_Labels)->ArgName("grid")->Arg(40)->Arg(70)->Unit(benchmark::kMicrosecond);

#define TARMAQ_FRAMES(bench)                                                                              \
    bench->ArgNames({"grid", "level", "placed"})                                                         \
        ->Args({40, 40, 1})->Args({70, 40, 1})->Args({40, 9, 1})->Args({40, 40, 0})->Args({70, 40, 0})      \
        ->Unit(benchmark::kMicrosecond)

TARMAQ_FRAMES(BENCHMARK_TEMPLATE(BM_Chart_Frame, NullCanvas));
TARMAQ_FRAMES(BENCHMARK_TEMPLATE(BM_Chart_Frame, RecordingCanvas));
TARMAQ_FRAMES(BENCHMARK(BM_Chart_Frame_Svg));

}  // namespace

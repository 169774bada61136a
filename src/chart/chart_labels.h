// Where the chart's texts go. Each layer hands its texts to the frame's label
// list instead of writing them at once; a label placer then says where each
// one goes, and the chart draws them there above every line of the frame.
// Without a list (no placer) every text is written at once where the layer
// puts it, in drawing order: the chart as it has always been drawn.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "chart/canvas.h"

namespace tarmaq {

// What a text names, most important first: the placer gives places in this
// order. A taxi route's hold-short bars name their runways right after the
// runway ends; its line of text stays where it is and is covered ground.
enum class LabelKind : uint8_t { Aircraft, RunwayEnd, HoldShort, Ils, AirportName, TaxiwayName, Parking, Airspace };

struct ChartText {
    LabelKind Kind = LabelKind::RunwayEnd;
    // The top-left corner the layer gives the text: its place on a chart
    // drawn without a placer.
    PixelPoint At;
    // A text along a line (a taxiway's name): the line's two ends.
    PixelPoint LineFrom, LineTo;
    // The radius of the mark the text names (a gate's disc, the aircraft's),
    // which its text keeps clear of; 0 for a point without a mark.
    int32_t Clearance = 0;
    Colour Ink;
    std::string Text;
    bool operator==(const ChartText&) const = default;
};

struct ChartLine {
    PixelPoint From, To;
    bool operator==(const ChartLine&) const = default;
};

// A rectangle of the surface: left, top, right, bottom (exclusive).
struct ChartArea {
    int32_t Left = 0, Top = 0, Right = 0, Bottom = 0;
    bool operator==(const ChartArea&) const = default;
};

// Everything one frame's layers hand to the placer.
struct ChartLabels {
    std::vector<ChartText> Texts;
    // The runways' lines, which taxiway names keep off.
    std::vector<ChartLine> Runways;
    // What covers the chart (a printed page's title box, the window's
    // controls, a route's line of text): no text goes there.
    std::vector<ChartArea> Covered;
    bool operator==(const ChartLabels&) const = default;
};

struct LabelPlace {
    PixelPoint At;
    bool Shown = false;
};

class LabelPlacer {
public:
    virtual ~LabelPlacer() = default;
    // One place for each of labels.Texts, in order, measured on canvas; and,
    // when aircraft is given, the aircraft's text's place in aircraft_place.
    virtual const std::vector<LabelPlace>& Place(Canvas& canvas, const ChartLabels& labels, const ChartText* aircraft,
                                                 LabelPlace& aircraft_place) = 0;
};

// One frame's use of a placer: the chart's texts are collected, then placed
// with the aircraft's (the aircraft is drawn after the chart).
struct LabelFrame {
    LabelPlacer* Placer = nullptr;
    ChartLabels Labels;
    // Kept in Labels.Covered for every frame.
    std::vector<ChartArea> Covered;
    bool HasAircraft = false;
    ChartText Aircraft;
    // Where the aircraft's text goes: filled by the chart's drawing.
    LabelPlace AircraftPlace;
};

}  // namespace tarmaq

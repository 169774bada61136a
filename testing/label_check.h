// What "Declutter Labels" does to one chart frame, measured against the same
// frame drawn with the layers' own places: overlapping boxes, taxiway names
// on runways, and the texts kept.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "chart/chart_view.h"
#include "model/airport_record.h"
#include "options/display_options.h"

namespace tarmaq::testing {

struct PlanePosition {
    double Latitude = 0, Longitude = 0;
    int16_t Heading = 0;
};

struct LabelCheck {
    // Pairs of texts whose boxes share a pixel, with the layers' own places
    // (as far as the surface shows them) and decluttered.
    int SeedOverlaps = 0;
    int Overlaps = 0;
    // Taxiway names written over a runway's line.
    int NamesOnRunways = 0;
    // Shown on the surface with the layers' own places, missing decluttered.
    std::vector<std::string> MissingTaxiwayNames;
    std::vector<std::string> MissingRunwayEnds;
    size_t SeedDistinct = 0, KeptDistinct = 0;
    size_t SeedTexts = 0, Texts = 0;
    bool PlaneShown = false;
    // The first overlapping pair, for a failure's message.
    std::string FirstOverlap;
    double Kept() const { return SeedDistinct == 0 ? 1 : static_cast<double>(KeptDistinct) / SeedDistinct; }
};

LabelCheck Check_Labels(const AirportRecord& airport, const ChartView& view, const DisplayOptions& options = {},
                        std::optional<PlanePosition> plane = std::nullopt);

// The view of a window of width x height pixels at that zoom level, centred
// on the point.
ChartView Chart_View_At(double latitude, double longitude, int16_t level, int32_t width, int32_t height);

}  // namespace tarmaq::testing

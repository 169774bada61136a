// "Declutter Labels": places for the chart's texts where no two overlap.
// Every text is measured on the canvas it is drawn on; texts take places in
// their order of importance (the aircraft, runway ends, ILS, the airport's
// name, taxiway names, gates, airspaces), each trying a few candidate places
// (around its point, or along its taxiway), then rings further out, and left
// out only when none is free. Taxiway names keep off the runways; a taxiway's name is written once
// before any name is written twice, and the same name again only some way off.
//
// The places depend only on what the chart hands over (its texts, their
// anchors, the runways) and the surface's size, so they are kept while those
// stay the same: a window that redraws the same view each second finds them
// once. The aircraft's text is placed on every frame into the best free place
// left; when none is free it takes the place that hides the least important
// texts, which are left out of that frame only.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "chart/chart_labels.h"

namespace tarmaq {

// A box in pixels: x, y its top-left corner, w × h its size.
struct TextBox {
    int32_t X = 0, Y = 0, W = 0, H = 0;
    bool operator==(const TextBox&) const = default;
};

// Boxes that share at least one pixel.
bool Boxes_Overlap(const TextBox& a, const TextBox& b);

// Pixels taken, over an area of the surface and a margin around it.
class PixelMask {
public:
    void Reset(int32_t left, int32_t top, int32_t width, int32_t height);
    // The box lies within the mask's area.
    bool Covers(const TextBox& box) const;
    // No pixel of the box is taken (the box lies within the area).
    bool Free(const TextBox& box) const;
    void Take(const TextBox& box);
    // The pixels within pad of the line, as far as it crosses the area.
    void Take_Line(PixelPoint from, PixelPoint to, int32_t pad);

private:
    int32_t left_ = 0, top_ = 0, width_ = 0, height_ = 0;
    size_t words_ = 0;
    std::vector<uint64_t> bits_;
};

class DeclutterPlacer : public LabelPlacer {
public:
    const std::vector<LabelPlace>& Place(Canvas& canvas, const ChartLabels& labels, const ChartText* aircraft,
                                         LabelPlace& aircraft_place) override;

    // How often the chart's texts were placed afresh (not kept from the frame
    // before).
    int Placings() const { return placings_; }

private:
    struct Placed {
        size_t Index;
        TextBox Box;
    };
    void Place_Chart(Canvas& canvas, const ChartLabels& labels);
    void Place_Aircraft(Canvas& canvas, const ChartText& aircraft, LabelPlace& place);
    TextSize Measure(Canvas& canvas, const std::string& text);
    // The first free candidate of the text, fully on the surface if it can
    // be, else at least partly; false when none is free. near_only keeps to
    // the places next to what the text names.
    bool Find_Place(const ChartText& text, TextSize size, TextBox& box, bool near_only = false) const;
    void Take(size_t index, const TextBox& box);

    ChartLabels kept_;
    int32_t width_ = -1, height_ = -1;
    std::vector<LabelPlace> places_;
    std::vector<LabelPlace> frame_;
    std::vector<Placed> placed_;
    // Each text's taxiway name (an index into name_shown_), or -1; how often
    // each name is written.
    std::vector<int> taxi_name_;
    std::vector<int> name_shown_;
    PixelMask taken_, runways_;
    std::unordered_map<std::string, TextSize> sizes_;
    int placings_ = 0;
};

}  // namespace tarmaq

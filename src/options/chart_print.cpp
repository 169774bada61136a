#include "options/chart_print.h"

#include <algorithm>

#include "chart/chart_drawing.h"
#include "extras/label_placer.h"
#include "extras/taxi_route_drawing.h"

namespace tarmaq {

namespace {
constexpr Colour kBlack{0, 0, 0};
constexpr Colour kWhite{255, 255, 255};
}  // namespace

std::string Print_Airport_Line(const AirportRecord& airport) { return airport.Name + "  (" + airport.Icao + ")"; }

void Set_Print_State(Canvas& page) {
    page.Set_Pen_Style(PenStyle::Solid);
    page.Set_Pen_Width(1);
    page.Set_Fill_Colour(kBlack);
    page.Set_Fill_Style(FillStyle::Transparent);
    page.Set_Pen_Colour(kBlack);
}

void Draw_Print_Page(Canvas& page, const ChartView& view, const AirportRecord& airport, AirspaceList& airspaces,
                     const DisplayOptions& options, const MagvarGrid& grid, const ChartRoute* route,
                     bool declutter) {
    const int32_t w = page.Surface_Width(), h = page.Surface_Height();
    Set_Print_State(page);
    page.Rectangle(0, 0, w, h);

    ChartView on_page = view;
    on_page.ChartWidthPx = w;
    on_page.ChartHeightPx = h;
    const std::string line2 = Print_Airport_Line(airport);
    const TextSize t1 = page.Text_Extent(kPrintTitle), t2 = page.Text_Extent(line2);
    const int32_t box_width = std::max(t1.Width, t2.Width), box_height = t1.Height + t2.Height;
    // The route's line of text goes below the title box.
    ChartRoute on_paper;
    if (route) {
        on_paper = *route;
        on_paper.LineAt = {0, t1.Height + t2.Height + t1.Height / 2};
    }
    DeclutterPlacer placer;
    LabelFrame labels;
    labels.Placer = &placer;
    // The title box covers the chart's corner: decluttered texts keep out of it.
    labels.Covered.push_back({0, 0, box_width + 1, box_height + 1});
    Draw_Chart(page, on_page, airport, airspaces, options, grid, nullptr, route ? &on_paper : nullptr,
               declutter ? &labels : nullptr);

    page.Set_Pen_Colour(kBlack);
    page.Set_Fill_Colour(kWhite);
    page.Set_Fill_Style(FillStyle::Solid);
    page.Rectangle(0, 0, box_width, box_height);
    page.Text_Out({0, 0}, kPrintTitle);
    page.Text_Out({0, t1.Height}, line2);
}

}  // namespace tarmaq

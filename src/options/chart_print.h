// The printed chart: the window's chart drawn a second time on a printer page,
// with a frame around the printable area and a title box in its top-left
// corner. No aircraft and no window labels are printed.
#pragma once

#include <string>

#include "chart/canvas.h"
#include "chart/chart_view.h"
#include "model/airport_record.h"
#include "model/airspace_record.h"
#include "options/display_options.h"
#include "scenery/magnetic_variation.h"

namespace tarmaq {

struct ChartRoute;

inline constexpr const char* kPrintTitle = "Tarmaq v2.0";
inline constexpr const char* kPrintFailedMessage = "Error - Maybe the printer is not ready or propertly connected.";

// "Name  (ICAO)", the second line of the title box.
std::string Print_Airport_Line(const AirportRecord& airport);

// The printer's drawing state before anything is drawn: black 1-pixel solid
// pen, black transparent fill.
void Set_Print_State(Canvas& page);

// Draws the whole page on a canvas of the page's pixel size: the frame, the
// chart of view (its edges and zoom level; the pixel size is the page's), the
// title box. A taxi route, when given, is drawn on the chart, its line of
// text below the title box. With declutter ("Declutter Labels" on) the
// chart's texts are placed on the page as on the window, measured in the
// page's font.
void Draw_Print_Page(Canvas& page, const ChartView& view, const AirportRecord& airport, AirspaceList& airspaces,
                     const DisplayOptions& options, const MagvarGrid& grid, const ChartRoute* route = nullptr,
                     bool declutter = false);

}  // namespace tarmaq

// The chart of one airport, drawn in layers on any canvas: airspaces at wide
// zoom, the airport layout (parking, taxi paths, runways, ILS feathers) at
// narrow zoom, and the airport's name at every level. The window and the
// printer page draw through the same code with their own view sizes.
#pragma once

#include <cstdint>
#include <string>

#include "chart/canvas.h"
#include "chart/chart_labels.h"
#include "chart/chart_view.h"
#include "chart/taxi_label_memo.h"
#include "model/airport_record.h"
#include "model/airspace_record.h"
#include "options/display_options.h"
#include "scenery/magnetic_variation.h"

namespace tarmaq {

struct ChartRoute;

// Levels up to 35 show the airspaces, from 36 on the airport layout.
inline constexpr int16_t kLayoutZoomLevel = 36;
// How far an ILS feather reaches out from its localizer.
inline constexpr int16_t kFeatherLengthFt = 1800;

// The caller has cleared the surface. The airspaces are not const: a circle
// item with a radius below 1 is raised to 1 in the list (the chart's copy).
// Leaves the canvas at pen solid, width 1, green; fill black, transparent.
// A window that redraws the same airport passes its memo of the taxi labels'
// places; without one they are found afresh. A taxi route, when one is set,
// goes under the layout's labels. A frame with a label placer has its texts
// collected and drawn last, where the placer puts them; without one each
// layer writes its texts where it draws them.
void Draw_Chart(Canvas& canvas, const ChartView& view, const AirportRecord& airport, AirspaceList& airspaces,
                const DisplayOptions& options, const MagvarGrid& grid, TaxiLabelMemo* taxi_labels = nullptr,
                const ChartRoute* route = nullptr, LabelFrame* frame = nullptr);

// Finds the place of every taxi label the airport's chart can show and keeps
// it in the memo: done once when a window takes up an airport, so that none
// of its frames has to find them.
void Place_Taxi_Labels(const AirportRecord& airport, TaxiLabelMemo& taxi_labels);

// Each layer writes its texts at once, or with labels hands them over.
void Draw_Parking(Canvas& canvas, const ChartView& view, const AirportRecord& airport, ChartLabels* labels = nullptr);
void Draw_Taxiways(Canvas& canvas, const ChartView& view, const AirportRecord& airport,
                   const DisplayOptions& options, TaxiLabelMemo* taxi_labels = nullptr, ChartLabels* labels = nullptr);
void Draw_Runways(Canvas& canvas, const ChartView& view, const AirportRecord& airport,
                  const DisplayOptions& options, ChartLabels* labels = nullptr);
void Draw_Ils(Canvas& canvas, const ChartView& view, const AirportRecord& airport, const DisplayOptions& options,
              const MagvarGrid& grid, ChartLabels* labels = nullptr);
void Draw_Airport_Name(Canvas& canvas, const ChartView& view, const AirportRecord& airport,
                       ChartLabels* labels = nullptr);
// The vertical coordinate comes first.
void Draw_Text(Canvas& canvas, int32_t y, int32_t x, const std::string& text, Colour colour);

// True course of the feather drawn from an ILS: the reciprocal of the
// localizer's true course, in whole degrees 0..360.
int16_t Ils_Feather_Course(const IlsRecord& ils, const MagvarGrid& grid);

// The runway end labels: identifier and/or two blanks, magnetic heading, "*".
std::string Runway_End_Label(const std::string& id, int16_t mag_heading, const DisplayOptions& options);

}  // namespace tarmaq

// The outlines of the class B and C airspaces around the chart airport, drawn
// from each record's small drawing language of moves, centres, circles, arcs
// and lines.
#pragma once

#include "chart/canvas.h"
#include "chart/chart_view.h"
#include "model/airspace_record.h"

namespace tarmaq {

// Class D, ARTCC/FIR and TRACON records are skipped. The centre and the last
// position start at 0/0 and carry on from one record to the next. A circle
// radius below 1 is raised to 1 in the list itself, so pass the chart's copy.
// Leaves the pen solid, width 2, green; fill black, transparent.
void Draw_Airspaces(Canvas& canvas, const ChartView& view, AirspaceList& airspaces);

}  // namespace tarmaq

// The chart on the system's default printer: the page measured when the chart
// window loads, and the print job of "Print Current Chart". The page is drawn
// by the same layer code as the window, through a GDI canvas on the printer's
// device context.
#pragma once

#include <windows.h>

#include <cstdint>
#include <string>

#include "chart/chart_view.h"
#include "extras/taxi_route_drawing.h"
#include "model/airport_record.h"
#include "model/airspace_record.h"
#include "options/display_options.h"
#include "scenery/magnetic_variation.h"

namespace tarmaq::win32 {

// The call a print stopped at; Error is GetLastError() right after it.
enum class PrinterStep { None, DefaultPrinter, CreateDc, PageSize, StartDoc, StartPage, EndPage, EndDoc };

struct PrinterFailure {
    PrinterStep Step = PrinterStep::None;
    DWORD Error = 0;
};

const char* Printer_Step_Name(PrinterStep step);

// The printable area of the default printer's page in printer pixels, origin
// at its top-left corner.
struct PrinterPage {
    // False when there is no default printer or no device context for it; the
    // sizes are then 0 and a print will fail with its message.
    bool Available = false;
    std::string PrinterName;
    int32_t WidthPx = 0;
    int32_t HeightPx = 0;
};

// Never fails: a machine without a printer gets a page that is not available.
PrinterPage Prepare_Printer(PrinterFailure* failure = nullptr);

// Prints one page on the default printer: the frame, the chart of view at the
// page's size, the title box. document_name names the job. output_file, when
// not empty, takes the job instead of the printer's port (DOCINFO.lpszOutput).
// Returns false on any failure (no default printer, no device context, the
// job refused or not finished), with a started job aborted and the device
// context released; failure, when given, says where. declutter places the
// chart's texts as "Declutter Labels" does.
bool Print_Chart(const ChartView& view, const AirportRecord& airport, AirspaceList& airspaces,
                 const DisplayOptions& options, const MagvarGrid& grid, const std::string& document_name,
                 const std::string& output_file = {}, PrinterFailure* failure = nullptr,
                 const ChartRoute* route = nullptr, bool declutter = false);

}  // namespace tarmaq::win32

#include "win32/chart_printer.h"

#include <winspool.h>

#include <memory>
#include <vector>

#include "options/chart_print.h"
#include "win32/gdi_canvas.h"
#include "win32/gdi_objects.h"

namespace tarmaq::win32 {

namespace {

struct DcDeleter {
    void operator()(HDC dc) const { Delete_Printer_Dc(dc); }
};
using PrinterDc = std::unique_ptr<std::remove_pointer_t<HDC>, DcDeleter>;

bool Fail(PrinterFailure* failure, PrinterStep step) {
    if (failure != nullptr) *failure = {step, GetLastError()};
    return false;
}

// The default printer's device context with its page size, or null.
PrinterDc Open_Default_Printer(PrinterPage& page, PrinterFailure* failure) {
    page = {};
    DWORD size = 0;
    GetDefaultPrinterA(nullptr, &size);
    std::vector<char> name(size + 1, '\0');
    if (size == 0 || !GetDefaultPrinterA(name.data(), &size)) {
        Fail(failure, PrinterStep::DefaultPrinter);
        return nullptr;
    }
    page.PrinterName = name.data();
    PrinterDc dc(Make_Printer_Dc(page.PrinterName.c_str()));
    if (!dc) {
        Fail(failure, PrinterStep::CreateDc);
        return nullptr;
    }
    // Pixels, origin at the printable area's top-left corner, copy pen.
    SetMapMode(dc.get(), MM_TEXT);
    SetROP2(dc.get(), R2_COPYPEN);
    page.WidthPx = GetDeviceCaps(dc.get(), HORZRES);
    page.HeightPx = GetDeviceCaps(dc.get(), VERTRES);
    if (page.WidthPx <= 0 || page.HeightPx <= 0) {
        Fail(failure, PrinterStep::PageSize);
        page.WidthPx = page.HeightPx = 0;
        return nullptr;
    }
    page.Available = true;
    if (failure != nullptr) *failure = {};
    return dc;
}

}  // namespace

const char* Printer_Step_Name(PrinterStep step) {
    switch (step) {
    case PrinterStep::None: return "none";
    case PrinterStep::DefaultPrinter: return "GetDefaultPrinterA";
    case PrinterStep::CreateDc: return "CreateDCA";
    case PrinterStep::PageSize: return "GetDeviceCaps";
    case PrinterStep::StartDoc: return "StartDocA";
    case PrinterStep::StartPage: return "StartPage";
    case PrinterStep::EndPage: return "EndPage";
    case PrinterStep::EndDoc: return "EndDoc";
    }
    return "?";
}

PrinterPage Prepare_Printer(PrinterFailure* failure) {
    PrinterPage page;
    Open_Default_Printer(page, failure);
    return page;
}

bool Print_Chart(const ChartView& view, const AirportRecord& airport, AirspaceList& airspaces,
                 const DisplayOptions& options, const MagvarGrid& grid, const std::string& document_name,
                 const std::string& output_file, PrinterFailure* failure, const ChartRoute* route,
                 bool declutter) {
    PrinterPage page;
    PrinterDc dc = Open_Default_Printer(page, failure);
    if (!dc) return false;

    DOCINFOA job{};
    job.cbSize = sizeof job;
    job.lpszDocName = document_name.c_str();
    job.lpszOutput = output_file.empty() ? nullptr : output_file.c_str();
    if (StartDocA(dc.get(), &job) <= 0) return Fail(failure, PrinterStep::StartDoc);
    if (StartPage(dc.get()) <= 0) {
        Fail(failure, PrinterStep::StartPage);
        AbortDoc(dc.get());
        return false;
    }
    {
        GdiCanvas canvas(dc.get(), page.WidthPx, page.HeightPx);
        Draw_Print_Page(canvas, view, airport, airspaces, options, grid, route, declutter);
    }
    if (EndPage(dc.get()) <= 0) {
        Fail(failure, PrinterStep::EndPage);
        AbortDoc(dc.get());
        return false;
    }
    if (EndDoc(dc.get()) <= 0) return Fail(failure, PrinterStep::EndDoc);
    return true;
}

}  // namespace tarmaq::win32

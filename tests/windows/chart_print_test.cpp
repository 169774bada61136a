// The chart on the default printer, under Wine. Without a CUPS server the
// machine has no printer at all. The real print runs when CUPS_SERVER names a
// private CUPS server with a PDF printer: the test chart_print_pdf starts one
// (cups_pdf_printer.sh), runs the ChartPrinterPdf tests with it and checks the
// PDF they leave behind, using the page facts they write to TARMAQ_PRINT_REPORT.
#include "win32/chart_printer.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <iostream>

#include "app_driver.h"
#include "chart/chart_view.h"
#include "io/file_io.h"
#include "options/chart_print.h"
#include "testing/chart_fixtures.h"

namespace tarmaq::win32 {
namespace {

const MagvarGrid& Zero_Grid() {
    static const MagvarGrid grid{};
    return grid;
}

// One east-west runway across the middle of a layout-level view.
AirportRecord Print_Field() {
    AirportRecord field = testing::Chart_Airport("PRTF", "Print Test Field", 47.0, 8.0);
    testing::Add_Runway(field, "09", 47.0, 7.99, 90, "27", 47.0, 8.01, 270);
    return field;
}
const ChartView kFieldView{7.97, 47.015, 8.03, 46.985, 800, 600, 40};

const char* Env(const char* name) {
    const char* value = std::getenv(name);
    return value != nullptr && *value != '\0' ? value : nullptr;
}

std::string Report_Failure(const PrinterFailure& f) {
    return std::string(Printer_Step_Name(f.Step)) + " error " + std::to_string(f.Error);
}

// A Unix path as Wine's drive Z: sees it.
std::string Wine_Path(const std::string& unix_path) {
    std::string path = "Z:" + unix_path;
    for (char& c : path) {
        if (c == '/') c = '\\';
    }
    return path;
}

TEST(ChartPrinter, WithoutAPrinterNothingIsPreparedAndEveryPrintFails) {
    if (Env("CUPS_SERVER") != nullptr) GTEST_SKIP() << "CUPS_SERVER is set: this machine may have a printer";
    PrinterFailure prepared;
    const PrinterPage page = Prepare_Printer(&prepared);
    std::cout << "Prepare_Printer: available " << page.Available << ", " << Report_Failure(prepared) << "\n";
    EXPECT_FALSE(page.Available);
    EXPECT_EQ(page.WidthPx, 0);
    EXPECT_EQ(page.HeightPx, 0);
    // No default printer at all; a default left over from a printer that is gone has no device context.
    EXPECT_TRUE(prepared.Step == PrinterStep::DefaultPrinter || prepared.Step == PrinterStep::CreateDc)
        << Report_Failure(prepared);

    const std::string folder = wintest::New_Temp_Folder("tarmaq-print");
    const std::string file = Join_Path(folder, "chart.ps");
    const AirportRecord field = Print_Field();
    AirspaceList none;
    for (const std::string& output : {std::string(), file}) {
        PrinterFailure printed;
        EXPECT_FALSE(Print_Chart(kFieldView, field, none, DisplayOptions{}, Zero_Grid(), "tarmaq-no-printer", output,
                                 &printed));
        EXPECT_EQ(printed.Step, prepared.Step) << Report_Failure(printed);
    }
    EXPECT_FALSE(File_Exists(file));
}

TEST(ChartPrinterPdf, PrintsTheChartOnTheDefaultPrinter) {
    const char* document = Env("TARMAQ_PRINT_DOCUMENT");
    const char* report = Env("TARMAQ_PRINT_REPORT");
    if (Env("CUPS_SERVER") == nullptr || document == nullptr || report == nullptr) {
        GTEST_SKIP() << "needs a CUPS server with a PDF printer as default: the test chart_print_pdf runs this "
                        "one through tests/windows/cups_pdf_printer.sh";
    }
    PrinterFailure prepared;
    const PrinterPage page = Prepare_Printer(&prepared);
    ASSERT_TRUE(page.Available) << Report_Failure(prepared);
    ASSERT_GT(page.WidthPx, 100);
    ASSERT_GT(page.HeightPx, 100);

    const AirportRecord field = Print_Field();
    AirspaceList none;
    PrinterFailure printed;
    ASSERT_TRUE(Print_Chart(kFieldView, field, none, DisplayOptions{}, Zero_Grid(), document, {}, &printed))
        << Report_Failure(printed);

    // Where things are on the page, for the checks of the PDF: the printable
    // area's place on the paper and the runway's ends in page pixels.
    HDC dc = CreateDCA("WINSPOOL", page.PrinterName.c_str(), nullptr, nullptr);
    ASSERT_NE(dc, nullptr);
    ChartView on_page = kFieldView;
    on_page.ChartWidthPx = page.WidthPx;
    on_page.ChartHeightPx = page.HeightPx;
    const RunwayRecord& runway = field.Runways[0];
    const PixelPoint west = To_Screen(on_page, runway.PrimaryLat, runway.PrimaryLon);
    const PixelPoint east = To_Screen(on_page, runway.ReciprocalLat, runway.ReciprocalLon);
    std::ofstream out(Wine_Path(report), std::ios::binary);
    out << "printer=" << page.PrinterName << "\n"
        << "page_width=" << page.WidthPx << "\npage_height=" << page.HeightPx << "\n"
        << "paper_width=" << GetDeviceCaps(dc, PHYSICALWIDTH) << "\npaper_height=" << GetDeviceCaps(dc, PHYSICALHEIGHT)
        << "\noffset_x=" << GetDeviceCaps(dc, PHYSICALOFFSETX) << "\noffset_y=" << GetDeviceCaps(dc, PHYSICALOFFSETY)
        << "\ndpi_x=" << GetDeviceCaps(dc, LOGPIXELSX) << "\ndpi_y=" << GetDeviceCaps(dc, LOGPIXELSY) << "\n"
        << "runway_west_x=" << west.x << "\nrunway_east_x=" << east.x << "\nrunway_y=" << west.y << "\n"
        << "title=" << kPrintTitle << "\nairport_line=" << Print_Airport_Line(field) << "\n";
    DeleteDC(dc);
    ASSERT_TRUE(out.good());
    std::cout << "printed " << document << " on " << page.PrinterName << ", page " << page.WidthPx << " x "
              << page.HeightPx << " px\n";
}

// A job whose output cannot be opened is refused, and the print says so.
TEST(ChartPrinterPdf, AJobThatCannotBeWrittenIsAFailure) {
    if (Env("CUPS_SERVER") == nullptr) GTEST_SKIP() << "needs a printer: see PrintsTheChartOnTheDefaultPrinter";
    ASSERT_TRUE(Prepare_Printer().Available);
    const AirportRecord field = Print_Field();
    AirspaceList none;
    PrinterFailure printed;
    EXPECT_FALSE(Print_Chart(kFieldView, field, none, DisplayOptions{}, Zero_Grid(), "tarmaq-refused",
                             "Z:\\no-such-folder-for-tarmaq\\chart.ps", &printed));
    EXPECT_NE(printed.Step, PrinterStep::None);
    std::cout << "unwritable output: " << Report_Failure(printed) << "\n";
}

// The output file override takes the job instead of the printer's port.
TEST(ChartPrinterPdf, AnOutputFileTakesTheJob) {
    if (Env("CUPS_SERVER") == nullptr) GTEST_SKIP() << "needs a printer: see PrintsTheChartOnTheDefaultPrinter";
    const std::string file = Join_Path(wintest::New_Temp_Folder("tarmaq-print"), "chart.ps");
    const AirportRecord field = Print_Field();
    AirspaceList none;
    PrinterFailure printed;
    ASSERT_TRUE(Print_Chart(kFieldView, field, none, DisplayOptions{}, Zero_Grid(), "tarmaq-to-file", file, &printed))
        << Report_Failure(printed);
    const auto bytes = Read_Whole_File(file);
    ASSERT_TRUE(bytes.has_value());
    const std::string text(bytes->begin(), bytes->end());
    EXPECT_EQ(text.rfind("%!PS", 0), 0u) << text.substr(0, 40);
    EXPECT_NE(text.find("showpage"), std::string::npos);
}

}  // namespace
}  // namespace tarmaq::win32

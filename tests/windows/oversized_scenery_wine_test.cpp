// The real tarmaq.exe on a simulator folder holding a scenery file beyond 4 GB
// (sparse, so it costs no disk): the file's length is seen whole, the file is
// reported and left out, and the build reaches Done with every airport.
#include <windows.h>

#include <gtest/gtest.h>

#include <filesystem>

#include "app_driver.h"
#include "io/file_io.h"
#include "testing/chart_sim_folder.h"
#include "testing/sim_folder_writer.h"
#include "win32/form3_selection.h"

namespace tarmaq::wintest {
namespace {

using testing::ChartSimAirports;
using win32::Form3;

struct OversizedSceneryProgram : ChartSimProgram {};

TEST_F(OversizedSceneryProgram, AMarkedFileBeyondFourGigabytesIsReportedAndLeftOut) {
    const std::string huge = sim + "\\Scenery\\Test\\Scenery\\huge.bgl";
    std::filesystem::create_directories(std::filesystem::path(huge).parent_path());
    ASSERT_TRUE(Write_Whole_File(huge, testing::Empty_Bgl()));
    std::error_code ec;
    std::filesystem::resize_file(huge, (uintmax_t{4} << 30) + 176, ec);
    ASSERT_FALSE(ec) << ec.message();

    HWND form3 = Start_To_Done();
    ASSERT_NE(form3, nullptr);
    EXPECT_TRUE(program->Messages().Saw("huge.bgl is larger than 256 MB"));
    HWND c = GetDlgItem(form3, Form3::kCombo1);
    ASSERT_EQ(SendMessageA(c, CB_GETCOUNT, 0, 0), 2);
    EXPECT_EQ(Combo_Item(c, 0),
              std::string(ChartSimAirports::kDepartureName) + " (" + ChartSimAirports::kDepartureIcao + ")");
    Click(GetDlgItem(form3, Form3::kCommand2));
    EXPECT_TRUE(program->Wait_Exit(10000));
}

}  // namespace
}  // namespace tarmaq::wintest

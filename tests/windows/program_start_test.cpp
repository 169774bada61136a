// The real tarmaq.exe from its splash window to the airport lists, under Wine.
#include <windows.h>
#include <commctrl.h>

#include <gtest/gtest.h>

#include "app_driver.h"
#include "io/file_io.h"
#include "testing/sim_folder_writer.h"
#include "win32/form2_setup.h"
#include "win32/form3_selection.h"

namespace tarmaq::wintest {
namespace {

using win32::Form2;
using win32::Form3;

struct ProgramFixture : ::testing::Test {
    std::string app = New_Temp_Folder("tarmaq-app");
    std::string sim = app + "\\FS2002";

    void Write_Sim(const testing::SimFolder& f) { ASSERT_TRUE(testing::Write_Sim_Folder(sim, f)); }

    static std::string Status(HWND form3) { return Selection_Status(form3); }
};

TEST_F(ProgramFixture, AFirstRunGoesFromTheSetupWindowToDoneAndWritesTheThreeFiles) {
    testing::SimFolder f;
    f.Areas = {{"World Scenery", "Scenery\\World", "Scenery/World/Scenery",
                {{"a.bgl", testing::Empty_Bgl()}, {"B.BGL", testing::Unmarked_Bgl()}}}};
    Write_Sim(f);
    TarmaqProcess p(Tarmaq_Exe(), app);
    ASSERT_TRUE(p.Started());
    ASSERT_NE(p.Wait_Window("Tarmaq v2.0", 10000), nullptr) << "no splash window";
    ASSERT_NE(First_Run_To_Done(p, app, sim), nullptr);
    EXPECT_TRUE(p.Messages().Saw("Settings file created successfully!"));
    EXPECT_TRUE(p.Messages().Saw("This is the first time you run this program."));
    EXPECT_TRUE(p.Messages().Saw("The Database File was created successfully!."));
    for (const char* name : {"tmq_config.cfg", "all_fs_airports.dat", "world_airspaces.lst"})
        EXPECT_TRUE(File_Exists(app + "\\" + name)) << name;
    HWND form3 = p.Wait_Window("Choosing an airport", 1000);
    EXPECT_TRUE(IsWindowEnabled(GetDlgItem(form3, Form3::kCommand3)));
    // CLOSE_PROGRAM ends the program at once.
    Click(GetDlgItem(form3, Form3::kCommand2));
    EXPECT_TRUE(p.Wait_Exit(10000));

    // The next start is a normal one: no setup window, the lists at Done.
    TarmaqProcess again(Tarmaq_Exe(), app);
    HWND form3b = again.Wait_Window("Choosing an airport", 15000);
    ASSERT_NE(form3b, nullptr);
    EXPECT_EQ(Find_Top_Window(again.Pid(), "Settings"), nullptr);
    EXPECT_TRUE(Wait_Until([&] { return Status(form3b) == "Done"; }, 15000)) << Status(form3b);
    EXPECT_TRUE(again.Messages().Texts().empty());
    PostMessageA(form3b, WM_CLOSE, 0, 0);  // closing at Done ends the program
    EXPECT_TRUE(again.Wait_Exit(10000));
}

TEST_F(ProgramFixture, ARefusedFolderWarnsAndClosingTheSetupEndsTheProgram) {
    Write_Sim(testing::SimFolder{});
    TarmaqProcess p(Tarmaq_Exe(), app);
    HWND form2 = p.Wait_Window("Settings", 15000);
    ASSERT_NE(form2, nullptr);
    Click(GetDlgItem(form2, Form2::kCommand1));  // the app folder holds no fs2002.exe
    ASSERT_TRUE(Wait_Until([&] { return p.Messages().Saw("didn't found the FS2002.EXE file"); }, 10000));
    EXPECT_NE(Find_Top_Window(p.Pid(), "Settings"), nullptr);
    PostMessageA(form2, WM_CLOSE, 0, 0);
    EXPECT_TRUE(p.Wait_Exit(10000));
    EXPECT_TRUE(p.Messages().Saw("You didn't finish setup process, program will end"));
    EXPECT_FALSE(File_Exists(app + "\\tmq_config.cfg"));
}

TEST_F(ProgramFixture, ClosingTheSelectionWindowDuringTheBuildWritesNoDatabase) {
    testing::SimFolder f;
    testing::SimArea area{"Big Area", "Scenery\\Big", "Scenery/Big/Scenery", {}};
    for (int i = 0; i < 3000; ++i) area.Files.push_back({"f" + std::to_string(i) + ".bgl", testing::Empty_Bgl()});
    f.Areas = {area};
    Write_Sim(f);
    TarmaqProcess p(Tarmaq_Exe(), app);
    HWND form2 = p.Wait_Window("Settings", 15000);
    ASSERT_NE(form2, nullptr);
    Open_Folder_Item(form2, "FS2002");
    ASSERT_TRUE(Wait_Until([&] { return Text_Of(GetDlgItem(form2, Form2::kText1)) == sim; }, 5000));
    Click(GetDlgItem(form2, Form2::kCommand1));
    HWND form3 = p.Wait_Window("Choosing an airport", 15000);
    ASSERT_NE(form3, nullptr);
    ASSERT_TRUE(Wait_Until([&] { return Status(form3) == "Big Area"; }, 20000)) << Status(form3);
    HWND bar = GetDlgItem(form3, Form3::kProgressBar1);
    EXPECT_EQ(SendMessageA(bar, PBM_GETRANGE, FALSE, 0), 3001);
    Screenshot(form3, "form3-scanning");
    PostMessageA(form3, WM_CLOSE, 0, 0);
    EXPECT_TRUE(p.Wait_Exit(10000));
    EXPECT_FALSE(File_Exists(app + "\\all_fs_airports.dat"));
    EXPECT_FALSE(File_Exists(app + "\\world_airspaces.lst"));
}

}  // namespace
}  // namespace tarmaq::wintest

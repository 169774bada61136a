#include "app/start_up.h"

#include <gtest/gtest.h>

#include "app/app_state.h"
#include "io/file_io.h"
#include "testing/temp_folder.h"

namespace tarmaq {
namespace {

using testing::TempFolder;

TEST(StartUp, AppFolderDropsOneTrailingSeparator) {
    EXPECT_EQ(App_Folder_From("C:\\"), "C:");
    EXPECT_EQ(App_Folder_From("C:\\Tarmaq"), "C:\\Tarmaq");
    EXPECT_EQ(App_Folder_From("/home/pilot/tarmaq/"), "/home/pilot/tarmaq");
}

std::vector<uint8_t> Settings_Bytes(int32_t airports, int32_t files) {
    SettingsRecord s = Default_Settings("C:\\FS2002", 1);
    s.AirportCount = airports;
    s.AirspaceFileCount = files;
    return Encode_Settings(s);
}

// Which of the three files exist before the start, and what must follow.
struct StartCase {
    bool settings, database, airspaces;
};

TEST(StartUp, AnyMissingFileMakesAFirstRunAndDeletesTheOthers) {
    const StartCase cases[] = {{false, false, false}, {true, false, false}, {true, true, false},
                               {false, true, true},   {true, false, true},  {false, false, true}};
    for (const auto& c : cases) {
        TempFolder dir;
        if (c.settings) dir.Write("tmq_config.cfg", Settings_Bytes(0, 0));
        if (c.database) dir.Write("all_fs_airports.dat", std::string("x"));
        if (c.airspaces) dir.Write("world_airspaces.lst", std::string("y"));
        AppState app;
        app.AppFolder = dir.Path();
        StartOutcome out = Start_Program(app);
        EXPECT_EQ(out.Next, StartWindow::SetupWindow);
        EXPECT_TRUE(app.FirstRun);
        EXPECT_FALSE(File_Exists(dir / "tmq_config.cfg"));
        EXPECT_FALSE(File_Exists(dir / "all_fs_airports.dat"));
        EXPECT_FALSE(File_Exists(dir / "world_airspaces.lst"));
    }
}

TEST(StartUp, AllThreeFilesMakeANormalStartThatReadsTheSettings) {
    TempFolder dir;
    dir.Write("tmq_config.cfg", Settings_Bytes(24000, 17));
    dir.Write("all_fs_airports.dat", std::string("x"));
    dir.Write("world_airspaces.lst", std::string("y"));
    AppState app;
    app.AppFolder = dir.Path();
    app.FirstRun = true;
    StartOutcome out = Start_Program(app);
    EXPECT_EQ(out.Next, StartWindow::SelectionWindow);
    EXPECT_FALSE(app.FirstRun);
    EXPECT_EQ(app.SimFolder, "C:\\FS2002");
    EXPECT_EQ(app.ScanSceneryFlag, 1);
    EXPECT_EQ(app.AirportDbCount, 24000);
    EXPECT_EQ(app.AirspaceFileListCount, 17);
    EXPECT_EQ(app.Settings.ZoomInKey, 107);
    EXPECT_TRUE(File_Exists(dir / "all_fs_airports.dat"));
}

TEST(StartUp, ATruncatedSettingsFileAsksForTheFolderAgainAndKeepsTheDatabase) {
    TempFolder dir;
    auto bytes = Settings_Bytes(5, 1);
    bytes.resize(bytes.size() - 3);
    dir.Write("tmq_config.cfg", bytes);
    dir.Write("all_fs_airports.dat", std::string("x"));
    dir.Write("world_airspaces.lst", std::string("y"));
    AppState app;
    app.AppFolder = dir.Path();
    app.FirstRun = true;
    StartOutcome out = Start_Program(app);
    EXPECT_EQ(out.Next, StartWindow::SetupWindow);
    EXPECT_EQ(out.SettingsRead, SettingsReadResult::Short);
    ASSERT_EQ(out.Messages.size(), 1u);
    EXPECT_EQ(out.Messages[0], "The settings file tmq_config.cfg ends before its record. Choose the simulator's main "
                               "folder again; the airport database is kept.");
    EXPECT_FALSE(app.FirstRun);  // the selection window then loads the database
    EXPECT_EQ(app.AirportDbCount, 0);
    for (const char* f : {"tmq_config.cfg", "all_fs_airports.dat", "world_airspaces.lst"})
        EXPECT_TRUE(File_Exists(dir / f)) << f;
}

TEST(StartUp, KeyCodesOutsideTheByteFallBackToTheirDefaultsWithOneMessage) {
    TempFolder dir;
    SettingsRecord s = Default_Settings("C:\\FS2002", 1);
    s.ZoomInKey = 33;                      // a changed key, kept
    s.ShowDestinationKey = -1319239573;    // no key
    s.PauseRefreshKey = 256;
    dir.Write("tmq_config.cfg", Encode_Settings(s));
    dir.Write("all_fs_airports.dat", std::string("x"));
    dir.Write("world_airspaces.lst", std::string("y"));
    AppState app;
    app.AppFolder = dir.Path();
    StartOutcome out = Start_Program(app);
    EXPECT_EQ(out.Next, StartWindow::SelectionWindow);
    ASSERT_EQ(out.Messages.size(), 1u);
    EXPECT_EQ(out.Messages[0], "The settings file tmq_config.cfg holds key codes outside 0-255, which no key has. These "
                               "commands are back on their default keys: Show Destination Airport 2, "
                               "Pause/Resume Current Chart's Refreshing A.");
    SettingsRecord expected = s;
    expected.ShowDestinationKey = 50;
    expected.PauseRefreshKey = 65;
    EXPECT_EQ(app.Settings, expected);
    // Written back, so the next start has nothing to say.
    SettingsRecord back;
    ASSERT_EQ(Read_Config_File(dir / "tmq_config.cfg", back), SettingsReadResult::Ok);
    EXPECT_EQ(back, expected);
    AppState next;
    next.AppFolder = dir.Path();
    EXPECT_TRUE(Start_Program(next).Messages.empty());
    EXPECT_EQ(next.Settings, expected);
}

}  // namespace
}  // namespace tarmaq

#include "database/selection_window.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <memory>
#include <set>

#include "app/app_state.h"
#include "app/settings_file.h"
#include "database/database_files.h"
#include "io/file_io.h"
#include "io/text_encoding.h"
#include "testing/airport_section_writer.h"
#include "testing/big_sim_folder.h"
#include "database/airport_search.h"
#include "testing/chart_sim_folder.h"
#include "testing/fake_airport_box.h"
#include "testing/fake_message_loop.h"
#include "testing/sim_folder_writer.h"
#include "testing/temp_folder.h"

namespace tarmaq {
namespace {

using testing::SimArea;
using testing::SimFolder;

const char* Timer_Name(SelectionTimer t) {
    return t == SelectionTimer::Read_Sceneries_Paths ? "Read_Sceneries_Paths" : "Scan_Bgls";
}

// Records what the window shows, in order. Its timers run on the loop, and a
// message box stays open on it until the user answers, as on Windows.
struct FakeSelectionView : SelectionView {
    testing::FakeMessageLoop* loop = nullptr;
    std::vector<std::string> statuses, messages, events;
    std::vector<int> progress_values;
    int progress_max = -1;
    std::vector<std::string> items;
    int fills = 0;
    bool controls = true, read_paths = false, scan = false;
    std::string selected[3];
    bool has_selection[3] = {false, false, false};
    std::function<void()> show_chart;  // what opening the chart window runs

    void Set_Status(const std::string& t) override { statuses.push_back(t); }
    void Enable_Controls(bool e) override { controls = e; events.push_back(e ? "controls on" : "controls off"); }
    void Set_Progress(int, int maximum, int value) override {
        progress_max = maximum;
        progress_values.push_back(value);
    }
    // The two combo boxes add the items to what they hold.
    void Fill_Lists(const std::vector<std::string>& i) override {
        items.insert(items.end(), i.begin(), i.end());
        ++fills;
    }
    std::vector<bool> scan_at_message;
    void Message_Box(const std::string& t, MessageIcon icon) override {
        messages.push_back(std::to_string(static_cast<unsigned>(icon)) + " " + t);
        events.push_back("message");
        scan_at_message.push_back(scan);
        if (loop) loop->Message_Box(t);
    }
    void Set_Timer(SelectionTimer t, bool enabled, unsigned interval) override {
        (t == SelectionTimer::Read_Sceneries_Paths ? read_paths : scan) = enabled;
        if (loop) loop->Set_Timer(Timer_Name(t), enabled && interval > 0, interval);
    }
    // When set, the boxes' texts decide, as the Windows form's do.
    testing::FakeAirportBox* boxes[3] = {nullptr, nullptr, nullptr};
    bool Selected_Item(int combo, std::string& text) override {
        if (boxes[combo]) {
            text = boxes[combo]->text;
            const int match = Find_Airport_Item(items, text);
            if (match >= 0) text = items[static_cast<size_t>(match)];
            return match >= 0;
        }
        text = selected[combo];
        return has_selection[combo];
    }
    void Show_Chart_Window() override {
        events.push_back("show Form4");
        if (show_chart) show_chart();
    }
    void Unload() override { events.push_back("unload"); }
    void End_Program() override { events.push_back("end"); }
};

struct SelectionFixture : ::testing::Test {
    testing::TempFolder dir;
    AppState app;
    testing::FakeMessageLoop loop;
    FakeSelectionView view;
    std::string sim = dir / "FS2002";

    SelectionFixture() { view.loop = &loop; }

    void First_Run_Setup() {
        app.AppFolder = dir.Path();
        app.SimFolder = sim;
        app.FirstRun = true;
        app.ScanSceneryFlag = 1;
        app.Settings = Default_Settings(sim, 1);
        ASSERT_TRUE(Write_Config_File(dir / "tmq_config.cfg", app.Settings, true));
    }
    // Loads the window and runs the message loop until no timer is left
    // enabled (at most limit ticks).
    void Run(SelectionWindow& w, int limit = 10000) {
        loop.On_Tick("Read_Sceneries_Paths", [&w] { w.Read_Sceneries_Paths_Timer(); });
        loop.On_Tick("Scan_Bgls", [&w] { w.Scan_Bgls_Timer(); });
        w.Form_Load();
        ASSERT_TRUE(loop.Run_Until_No_Timer(limit)) << "the timers never stopped";
    }
};

SimFolder Two_Areas_Of_Three_And_Zero_Files() {
    SimFolder f;
    SimArea world{"World Scenery", "Scenery\\World", "Scenery/World/Scenery",
                  {{"AP1.BGL", testing::Empty_Bgl()}, {"tex.bgl", testing::Unmarked_Bgl()}, {"b.Bgl", testing::Empty_Bgl()}}};
    SimArea empty{"Empty Area", "Addon\\Nothing", "Addon/Nothing/scenery", {}};
    SimArea missing{"Missing Area", "Addon\\Gone", "", {}};
    f.Areas = {world, empty, missing};
    return f;
}

TEST_F(SelectionFixture, AFirstRunScansEveryAreaWithItsStatusProgressAndMessages) {
    ASSERT_TRUE(testing::Write_Sim_Folder(sim, Two_Areas_Of_Three_And_Zero_Files()));
    First_Run_Setup();
    SelectionWindow w(app, view, {"/"});
    Run(w);
    std::vector<std::string> expected = {"Magdec.bgl File", "Scenery.cfg File",
                                         "World Scenery", "World Scenery", "World Scenery", "World Scenery",
                                         "Empty Area",
                                         "Creating Database Files...", "Creating Airspaces Files List...",
                                         "Updating Configuration...", "Adding Airports to List...", "Done"};
    EXPECT_EQ(view.statuses, expected);
    EXPECT_EQ(view.progress_max, 4);  // three files plus one
    EXPECT_EQ(view.progress_values, (std::vector<int>{0, 1, 2, 3, 0}));
    ASSERT_EQ(view.messages.size(), 2u);
    EXPECT_EQ(view.messages[0], std::string("64 ") + kFirstRunMessage);
    EXPECT_EQ(view.messages[1], std::string("64 ") + kDatabaseCreatedMessage);
    EXPECT_EQ(view.events.front(), "controls off");
    EXPECT_EQ(view.events.back(), "controls on");
    EXPECT_TRUE(app.DatabaseReady);
    EXPECT_FALSE(app.FirstRun);
    EXPECT_FALSE(view.read_paths);
    EXPECT_FALSE(view.scan);
    EXPECT_TRUE(File_Exists(dir / "all_fs_airports.dat"));
    EXPECT_TRUE(File_Exists(dir / "world_airspaces.lst"));
    EXPECT_EQ(app.SceneryAreas[0].Local, To_Lower(sim + "\\scenery\\world\\scenery"));
    EXPECT_EQ(app.SceneryAreas[2].Local, "");
}

// The command line decodes the files ahead on threads; the ticks, what the
// window shows and the files written are those of the window's own build, and
// each file's airports keep the user's decimal separator.
TEST(SelectionBuild, DecodingAheadChangesNothingTheWindowShowsOrWrites) {
    testing::TempFolder dir;
    const std::string sim = dir / "FS2002";
    ASSERT_TRUE(testing::Write_Big_Sim_Folder(
        sim, {.AirportCount = 120, .LargeAirportCount = 2, .AirportFileCount = 12, .UnmarkedFileCount = 20,
              .BoundaryFileCount = 5, .AirspaceEntryCount = 40, .AreaCount = 4, .UnmarkedSizeScale = 0.01}));
    struct Build {
        FakeSelectionView view;
        std::vector<uint8_t> db, list;
        int32_t airports = 0;
    };
    auto run = [&](unsigned threads, const std::string& app_folder) {
        Build b;
        std::filesystem::create_directories(app_folder);
        AppState app;
        app.AppFolder = app_folder;
        app.SimFolder = sim;
        app.FirstRun = true;
        app.ScanSceneryFlag = 1;
        app.DecimalSeparator = ",";
        app.Settings = Default_Settings(sim, 1);
        EXPECT_TRUE(Write_Config_File(Join_Path(app_folder, kSettingsFileName), app.Settings, true));
        SelectionWindow w(app, b.view, {"/"});
        w.Form_Load();
        while (b.view.read_paths) w.Read_Sceneries_Paths_Timer();
        if (threads > 0) w.Decode_Ahead(threads);
        for (int limit = 10000; b.view.scan && limit > 0; --limit) w.Scan_Bgls_Timer();
        b.db = Read_Whole_File(Join_Path(app_folder, kDatabaseFileName)).value_or(std::vector<uint8_t>{});
        b.list = Read_Whole_File(Join_Path(app_folder, kAirspaceListFileName)).value_or(std::vector<uint8_t>{});
        b.airports = app.AirportDbCount;
        return b;
    };
    const Build window = run(0, dir / "window"), ahead = run(4, dir / "ahead");
    ASSERT_EQ(window.view.statuses.back(), "Done");
    EXPECT_EQ(window.airports, 120);
    EXPECT_EQ(ahead.airports, window.airports);
    EXPECT_EQ(ahead.view.statuses, window.view.statuses);
    EXPECT_EQ(ahead.view.progress_values, window.view.progress_values);
    EXPECT_EQ(ahead.view.messages, window.view.messages);
    EXPECT_EQ(ahead.view.items, window.view.items);
    EXPECT_FALSE(window.db.empty());
    EXPECT_EQ(ahead.db, window.db);
    EXPECT_EQ(ahead.list, window.list);
    std::vector<AirportRecord> records;
    int32_t count = window.airports;
    ASSERT_EQ(Decode_Airport_Db(window.db, count, records), DbReadResult::Ok);
    int commas = 0;
    for (const AirportRecord& a : records) commas += a.AtisFreq.find(',') != std::string::npos;
    EXPECT_GT(commas, 0);
    for (const AirportRecord& a : records) EXPECT_EQ(a.AtisFreq.find('.'), std::string::npos) << a.AtisFreq;
}

TEST_F(SelectionFixture, AMissingSceneryCfgIsReportedAndBuildsAnEmptyDatabase) {
    SimFolder f;
    f.WriteCfg = false;
    ASSERT_TRUE(testing::Write_Sim_Folder(sim, f));
    First_Run_Setup();
    SelectionWindow w(app, view, {"/"});
    Run(w);
    EXPECT_EQ(w.Status(), "Done");
    ASSERT_EQ(view.messages.size(), 3u);
    EXPECT_NE(view.messages[0].find("48 " + sim + "\\scenery.cfg: scenery.cfg is missing"), std::string::npos)
        << view.messages[0];
    EXPECT_EQ(app.AirportDbCount, 0);
    SettingsRecord s;
    ASSERT_EQ(Read_Config_File(dir / "tmq_config.cfg", s), SettingsReadResult::Ok);
    EXPECT_EQ(s.AirportCount, 0);
}

// A magdec.bgl that is missing, names no grid or is cut off is said once, and
// every heading is then shown without magnetic variation.
TEST_F(SelectionFixture, AMagdecWithoutAGridIsReportedAndTheGridStaysZero) {
    struct Case {
        const char* what;
        std::vector<uint8_t> magdec;  // empty: no file
        const char* said;
    };
    std::vector<uint8_t> no_grid(400, 0);  // grid offset 0 at 110
    std::vector<uint8_t> cut(400, 0);
    cut[110] = 100;  // a grid at 100 would need 130 KB
    const Case cases[] = {
        {"missing", {}, "was not found"},
        {"no grid", no_grid, "holds no magnetic variation grid"},
        {"grid beyond the end", cut, "is damaged"},
    };
    for (const Case& c : cases) {
        testing::TempFolder folder;
        AppState state;
        FakeSelectionView shown;
        const std::string fs = folder / "FS2002";
        SimFolder f;
        f.Magvar = nullptr;
        ASSERT_TRUE(testing::Write_Sim_Folder(fs, f));
        if (!c.magdec.empty()) folder.Write("FS2002/Scenery/MAGDEC.BGL", c.magdec);
        state.AppFolder = folder.Path();
        state.SimFolder = fs;
        state.FirstRun = true;
        state.MagvarGrid[100] = 5;
        SelectionWindow w(state, shown, {"/"});
        w.Form_Load();
        w.Read_Sceneries_Paths_Timer();
        ASSERT_FALSE(shown.messages.empty()) << c.what;
        EXPECT_EQ(shown.messages[0], "48 The magnetic variation file " + fs + "\\scenery\\magdec.bgl " + c.said +
                                         ". Runway and ILS headings are shown without magnetic variation.")
            << c.what;
        EXPECT_EQ(shown.messages.size(), 2u) << c.what;  // then the first-run message alone
        EXPECT_EQ(state.MagvarGrid[100], 0) << c.what;
    }
}

TEST_F(SelectionFixture, ClosingDuringTheBuildEndsWithoutWritingTheDatabase) {
    ASSERT_TRUE(testing::Write_Sim_Folder(sim, Two_Areas_Of_Three_And_Zero_Files()));
    First_Run_Setup();
    SelectionWindow w(app, view, {"/"});
    w.Form_Load();
    w.Read_Sceneries_Paths_Timer();
    w.Scan_Bgls_Timer();
    EXPECT_EQ(w.Status(), "World Scenery");
    w.Form_Close();
    EXPECT_EQ(view.events.back(), "end");
    EXPECT_FALSE(view.scan);
    EXPECT_FALSE(File_Exists(dir / "all_fs_airports.dat"));
    EXPECT_FALSE(File_Exists(dir / "all_fs_airports.dat.tmp"));
    EXPECT_FALSE(File_Exists(dir / "world_airspaces.lst"));
}

// A sparse marked file far beyond any facility file's size, in place of path.
void Make_Oversized(const std::string& path) {
    ASSERT_TRUE(Write_Whole_File(path, testing::Empty_Bgl()));
    std::filesystem::resize_file(path, static_cast<uintmax_t>(kLargestSceneryFile) * 2);
}

std::vector<uint8_t> Airport_Bgl(const std::string& name) {
    return testing::Airport_File(testing::One_Block({testing::AirportDesc{.Name = name, .Records = {testing::IcaoDesc{name}}}}));
}

TEST_F(SelectionFixture, AnOversizedSceneryFileIsReportedAndTheBuildGoesOn) {
    SimFolder f;
    f.Areas = {{"World Scenery", "Scenery\\World", "Scenery/World/Scenery",
                {{"ap1.bgl", Airport_Bgl("ONE")}, {"huge.bgl", {}}, {"ap2.bgl", Airport_Bgl("TWO")}}}};
    ASSERT_TRUE(testing::Write_Sim_Folder(sim, f));
    const std::string huge = sim + "/Scenery/World/Scenery/huge.bgl";
    Make_Oversized(huge);
    First_Run_Setup();
    SelectionWindow w(app, view, {"/"});
    Run(w);
    EXPECT_EQ(w.Status(), "Done");
    EXPECT_EQ(view.items, (std::vector<std::string>{"ONE (ONE)", "TWO (TWO)"}));
    ASSERT_EQ(view.messages.size(), 3u);
    EXPECT_EQ(view.messages[1], "48 " + Too_Large_Scenery_File_Message(huge));
    EXPECT_NE(view.messages[1].find("larger than 256 MB"), std::string::npos);
    EXPECT_FALSE(view.scan_at_message[1]) << "the scan waits while the box is up";
}

// A database written as a finished build leaves it: three airports, one airspace file.
void Write_Database(const testing::TempFolder& dir, int32_t airports) {
    std::vector<AirportRecord> db(static_cast<size_t>(airports) + 1);
    for (int32_t i = 0; i < airports; ++i) {
        db[static_cast<size_t>(i)].Name = "Field " + std::to_string(i);
        db[static_cast<size_t>(i)].Icao = "KF" + std::to_string(i);
    }
    ASSERT_TRUE(Write_Airport_Db(dir / "all_fs_airports.dat", db, airports));
    ASSERT_TRUE(Write_Airspace_Files(dir / "world_airspaces.lst", {"c:\\fs\\bndy.bgl", ""}, 1));
}

struct NormalStartFixture : SelectionFixture {
    void Normal_Start_Setup(int32_t airports) {
        ASSERT_TRUE(testing::Write_Sim_Folder(sim, SimFolder{}));
        Write_Database(dir, airports);
        app.AppFolder = dir.Path();
        app.SimFolder = sim;
        app.FirstRun = false;
        app.AirportDbCount = airports;
        app.AirspaceFileListCount = 1;
    }
};

// A selection window opening on the chart test folder, its timers on the
// window thread's loop, whose message boxes stay open three seconds, as a
// user takes to read them.
struct LoadRig {
    testing::TempFolder dir;
    AppState app;
    testing::FakeMessageLoop loop;
    FakeSelectionView view;
    std::unique_ptr<SelectionWindow> window;

    // A normal start finds the database of three airports the folder's first
    // run left, or a damaged one.
    LoadRig(bool first_run, bool magdec, bool cfg, bool damaged) {
        view.loop = &loop;
        testing::SimFolder folder = testing::Chart_Sim_Folder();
        if (!magdec) folder.Magvar = nullptr;
        folder.WriteCfg = cfg;
        app.AppFolder = dir.Path();
        app.SimFolder = dir / "FS2002";
        EXPECT_TRUE(testing::Write_Sim_Folder(app.SimFolder, folder));
        app.FirstRun = first_run;
        app.ScanSceneryFlag = 1;
        app.Settings = Default_Settings(app.SimFolder, 1);
        EXPECT_TRUE(Write_Config_File(dir / "tmq_config.cfg", app.Settings, true));
        if (!first_run) {
            Write_Database(dir, 3);
            if (damaged) dir.Write("all_fs_airports.dat", std::string("\x05\x00KSEA"));
            app.AirportDbCount = 3;
            app.AirspaceFileListCount = 1;
        }
        window = std::make_unique<SelectionWindow>(app, view, std::vector<std::string>{"/"});
        SelectionWindow& w = *window;
        loop.On_Tick("Read_Sceneries_Paths", [&w] { w.Read_Sceneries_Paths_Timer(); });
        loop.On_Tick("Scan_Bgls", [&w] { w.Scan_Bgls_Timer(); });
    }
};

// Each message of the load shows once, with no tick of the window's timers
// under its box (their modal loop runs them), and the lists then hold each
// airport once.
TEST(SelectionMessages, EveryMessageOfTheLoadShowsOnceAndNoTickRunsUnderIt) {
    const struct {
        const char* name;
        bool first_run, magdec, cfg, damaged;
        std::vector<std::string> messages;  // how they start
        size_t airports;
    } cases[] = {
        {"first run", true, true, true, false, {"64 This is the first time", "64 The Database File was created"}, 2},
        {"first run without magdec.bgl", true, false, true, false,
         {"48 The magnetic variation file", "64 This is the first time", "64 The Database File was created"}, 2},
        {"first run without scenery.cfg", true, true, false, false,
         {"48 ", "64 This is the first time", "64 The Database File was created"}, 0},
        {"normal start without magdec.bgl", false, false, true, false, {"48 The magnetic variation file"}, 3},
        {"normal start with a damaged database, built again", false, true, true, true,
         {"48 The file ", "64 The Database File was created"}, 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        LoadRig rig(c.first_run, c.magdec, c.cfg, c.damaged);
        rig.window->Form_Load();
        ASSERT_TRUE(rig.loop.Run_Until_No_Timer());
        const FakeSelectionView& view = rig.view;
        EXPECT_EQ(view.messages.size(), c.messages.size()) << ::testing::PrintToString(view.messages);
        for (size_t i = 0; i < std::min(c.messages.size(), view.messages.size()); ++i)
            EXPECT_EQ(view.messages[i].rfind(c.messages[i], 0), 0u) << view.messages[i];
        EXPECT_EQ(rig.loop.Most_Open_Boxes(), 1);
        EXPECT_EQ(rig.loop.Ticks_In_Boxes(), std::vector<std::string>{});
        EXPECT_EQ(view.items.size(), c.airports);
        EXPECT_EQ(std::set<std::string>(view.items.begin(), view.items.end()).size(), c.airports);
        EXPECT_TRUE(view.controls);
    }
}

// Closed while a message of the load shows, the program ends: the load goes
// no further, no other message shows and no timer is left running.
TEST(SelectionMessages, ClosedWhileAMessageShowsTheLoadGoesNoFurther) {
    const struct {
        const char* name;
        bool first_run, magdec;
    } cases[] = {
        {"normal start, under the magdec.bgl message", false, false},
        {"first run, under the magdec.bgl message", true, false},
        {"first run, under the first run message", true, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        LoadRig rig(c.first_run, c.magdec, true, false);
        SelectionWindow& w = *rig.window;
        // The first tick comes at 1 s; its first box stays until 4 s.
        rig.loop.Later(2000, [&w] { w.Form_Close(); });
        w.Form_Load();
        rig.loop.Run_For(10000);
        const FakeSelectionView& view = rig.view;
        EXPECT_EQ(view.messages.size(), 1u) << ::testing::PrintToString(view.messages);
        EXPECT_EQ(view.events.back(), "end");
        EXPECT_FALSE(rig.loop.Enabled("Read_Sceneries_Paths"));
        EXPECT_FALSE(rig.loop.Enabled("Scan_Bgls"));
        EXPECT_EQ(view.fills, 0);
        EXPECT_NE(w.Status(), "Done");
        EXPECT_FALSE(c.first_run && File_Exists(rig.dir / "all_fs_airports.dat"));
    }
}

TEST_F(NormalStartFixture, ANormalStartLoadsTheDatabaseAndFillsBothLists) {
    Normal_Start_Setup(3);
    SelectionWindow w(app, view, {"/"});
    Run(w);
    EXPECT_EQ(view.statuses, (std::vector<std::string>{"Magdec.bgl File", "Reading Database File...",
                                                       "Reading Airspaces Files List...",
                                                       "Adding Airports to List...", "Done"}));
    EXPECT_EQ(view.items, (std::vector<std::string>{"Field 0 (KF0)", "Field 1 (KF1)", "Field 2 (KF2)"}));
    EXPECT_TRUE(view.messages.empty());
    EXPECT_TRUE(app.DatabaseReady);
    EXPECT_EQ(app.AirspaceFiles[0], "c:\\fs\\bndy.bgl");
}

TEST_F(NormalStartFixture, AnEmptyDatabaseReachesDoneWithEmptyLists) {
    Normal_Start_Setup(0);
    SelectionWindow w(app, view, {"/"});
    Run(w);
    EXPECT_EQ(w.Status(), "Done");
    EXPECT_TRUE(view.items.empty());
}

TEST_F(NormalStartFixture, ADamagedDatabaseIsSaidOnceAndBuiltAgainInTheSameRunKeepingTheSettings) {
    Normal_Start_Setup(3);
    app.ScanSceneryFlag = 1;
    app.Settings = Default_Settings(sim, 1);
    app.Settings.ZoomInKey = 33;
    app.Settings.AirportCount = 3;
    app.Settings.AirspaceFileCount = 1;
    ASSERT_TRUE(Write_Config_File(dir / "tmq_config.cfg", app.Settings, true));
    std::vector<uint8_t> db = *Read_Whole_File(dir / "all_fs_airports.dat");
    db.resize(db.size() - 10);
    dir.Write("all_fs_airports.dat", db);
    SelectionWindow w(app, view, {"/"});
    Run(w);
    EXPECT_EQ(view.statuses, (std::vector<std::string>{"Magdec.bgl File", "Reading Database File...",
                                                       "Scenery.cfg File", "Creating Database Files...",
                                                       "Creating Airspaces Files List...", "Updating Configuration...",
                                                       "Adding Airports to List...", "Done"}));
    ASSERT_EQ(view.messages.size(), 2u);
    EXPECT_EQ(view.messages[0], "48 The file " + (dir / "all_fs_airports.dat") +
                                    " is damaged (it ends in the middle of a record). The database will be built "
                                    "again now from " + sim + ".");
    EXPECT_EQ(view.messages[1], std::string("64 ") + kDatabaseCreatedMessage);
    // The simulator folder holds no scenery: the new database is empty, and the settings say so with their
    // folder and keys kept.
    SettingsRecord expected = app.Settings;
    expected.AirportCount = 0;
    expected.AirspaceFileCount = 0;
    SettingsRecord back;
    ASSERT_EQ(Read_Config_File(dir / "tmq_config.cfg", back), SettingsReadResult::Ok);
    EXPECT_EQ(back, expected);
    EXPECT_EQ(*Read_Whole_File(dir / "all_fs_airports.dat"), Encode_Airport_Db({AirportRecord{}}, 0));
    EXPECT_TRUE(view.controls);
}

TEST_F(NormalStartFixture, CloseProgramAfterDoneReleasesTheDatabaseAndEnds) {
    Normal_Start_Setup(3);
    SelectionWindow w(app, view, {"/"});
    Run(w);
    w.Command2_Click();
    EXPECT_EQ(view.statuses.back(), "Please wait...");
    EXPECT_EQ(view.events.back(), "end");
    EXPECT_EQ(app.AirportDb.size(), 1u);
    // Closing the window when it reads Done does the same.
    FakeSelectionView view2;
    SelectionWindow w2(app, view2, {"/"});
    app.AirportDbCount = 3;
    w2.Form_Load();
    w2.Read_Sceneries_Paths_Timer();
    w2.Form_Close();
    EXPECT_EQ(view2.statuses.back(), "Please wait...");
    EXPECT_EQ(view2.events.back(), "end");
}

TEST_F(NormalStartFixture, GetAirportNeedsBothSelectionsThenCopiesTheLastMatch) {
    Normal_Start_Setup(3);
    SelectionWindow w(app, view, {"/"});
    Run(w);
    view.events.clear();
    view.has_selection[1] = true;
    view.selected[1] = "Field 1 (KF1)";
    w.Command3_Click();
    EXPECT_TRUE(view.events.empty());  // only the departure chosen: nothing happens
    EXPECT_EQ(w.Status(), "Done");
    view.has_selection[2] = true;
    view.selected[2] = "Field 2 (KF2)";
    w.Command3_Click();
    EXPECT_EQ(app.DepartureAirport.Icao, "KF1");
    EXPECT_EQ(app.DestinationAirport.Icao, "KF2");
    EXPECT_EQ(app.AirportDb.size(), 1u);
    EXPECT_EQ(app.AirportDbCount, 3);  // the count stays
    EXPECT_EQ(app.AirspaceFiles.size(), 1u);
    std::vector<std::string> tail(view.statuses.end() - 3, view.statuses.end());
    EXPECT_EQ(tail, (std::vector<std::string>{"Getting Airports Info...", "Looking for Airspaces...",
                                              "Loading Chart Window..."}));
    EXPECT_EQ(view.events, (std::vector<std::string>{"controls off", "show Form4", "unload"}));
    // The terminal-area records need departure or approach frequencies: none here.
    EXPECT_EQ(app.DepartureAirspaces.Count, 0);
}

// Closed while GET AIRPORT opens the chart window, whose load may show a
// message: this window goes alone and the program goes on with the chart.
TEST_F(NormalStartFixture, ClosingWhileTheChartWindowOpensClosesThisWindowAlone) {
    Normal_Start_Setup(3);
    SelectionWindow w(app, view, {"/"});
    Run(w);
    view.has_selection[1] = view.has_selection[2] = true;
    view.selected[1] = "Field 1 (KF1)";
    view.selected[2] = "Field 2 (KF2)";
    view.events.clear();
    view.show_chart = [&] { w.Form_Close(); };
    w.Command3_Click();
    EXPECT_EQ(view.events, (std::vector<std::string>{"controls off", "show Form4", "unload"}));
    EXPECT_EQ(app.DepartureAirport.Icao, "KF1");
}

// The prompt, nothing, or a typed text that names no airport is no choice:
// GET AIRPORT does nothing and shows no message box (no tick runs inside
// one), and the window stays as it was.
TEST_F(NormalStartFixture, GetAirportIsSilentAboutABoxThatNamesNoAirport) {
    Normal_Start_Setup(3);
    SelectionWindow w(app, view, {"/"});
    Run(w);
    const size_t boxes_before = loop.Boxes().size();
    const struct {
        std::string departure, destination;
    } cases[] = {
        {kComboPrompt, kComboPrompt},
        {"  ", kComboPrompt},
        {" zzzz ", kComboPrompt},
        {"", "kf9"},  // an empty departure stands for one that names an airport
        {"zzzz", "kf9"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.departure + "|" + c.destination);
        view.messages.clear();
        view.events.clear();
        view.selected[1] = c.departure.empty() ? "Field 1 (KF1)" : c.departure;
        view.selected[2] = c.destination;
        view.has_selection[1] = c.departure.empty();
        view.has_selection[2] = false;
        w.Command3_Click();
        EXPECT_EQ(view.messages, std::vector<std::string>{});
        EXPECT_EQ(view.events, std::vector<std::string>{});
        EXPECT_EQ(w.Status(), "Done");
    }
    EXPECT_EQ(loop.Boxes().size(), boxes_before);
}

// Typing into a box never opens its list, so nothing lies over the box below
// or GET AIRPORT; leaving the box, or Enter, shows the airport typed whole.
// Enter on a box that shows one whole gets the charts, with no message box.
TEST_F(NormalStartFixture, TypedAirportsShowWholeInTheirBoxesAndGetAirportTakesThem) {
    Normal_Start_Setup(3);
    SelectionWindow w(app, view, {"/"});
    Run(w);
    testing::FakeAirportBox combo1(view.items), combo2(view.items);
    AirportBox box1(combo1, view.items), box2(combo2, view.items);
    view.boxes[1] = &combo1;
    view.boxes[2] = &combo2;
    const size_t boxes_before = loop.Boxes().size();
    // The way Form3 takes Enter in a box.
    const auto enter = [&](AirportBox& box) {
        if (!box.Settle()) w.Command3_Click();
    };
    for (const char* typed : {"k", "kf", "kf1"}) {
        combo1.text = typed;
        box1.Text_Changed();
        loop.Run_For(100);
    }
    EXPECT_FALSE(combo1.open);
    EXPECT_EQ(combo1.highlighted, -1);
    EXPECT_EQ(combo1.text, "kf1");
    box1.Settle();  // the pilot moves to the destination box
    EXPECT_EQ(combo1.text, "Field 1 (KF1)");
    combo2.text = "field 2";
    box2.Text_Changed();
    EXPECT_FALSE(combo2.open);
    view.events.clear();
    enter(box2);
    EXPECT_EQ(combo2.text, "Field 2 (KF2)");
    EXPECT_EQ(view.events, std::vector<std::string>{});  // the first Enter only shows the choice
    enter(box2);
    EXPECT_EQ(view.events, (std::vector<std::string>{"controls off", "show Form4", "unload"}));
    EXPECT_EQ(app.DepartureAirport.Icao, "KF1");
    EXPECT_EQ(app.DestinationAirport.Icao, "KF2");
    EXPECT_EQ(loop.Boxes().size(), boxes_before);
}

TEST_F(NormalStartFixture, GetAirportReportsAnOversizedAirspaceFile) {
    Normal_Start_Setup(3);
    const std::string huge = dir / "bndy.bgl";
    Make_Oversized(huge);
    ASSERT_TRUE(Write_Airspace_Files(dir / "world_airspaces.lst", {huge, ""}, 1));
    SelectionWindow w(app, view, {"/"});
    Run(w);
    view.has_selection[1] = view.has_selection[2] = true;
    view.selected[1] = view.selected[2] = "Field 1 (KF1)";
    w.Command3_Click();
    ASSERT_EQ(view.messages.size(), 1u);
    EXPECT_EQ(view.messages[0], "48 " + Too_Large_Scenery_File_Message(huge));
    EXPECT_EQ(view.events.back(), "unload");  // the chart still opens
}

}  // namespace
}  // namespace tarmaq

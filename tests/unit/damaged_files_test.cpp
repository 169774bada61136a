// The program's three files damaged one way at a time, from the start-up to
// the airport lists: each damage has one outcome (read as it is, read by the
// files' own counts, the setup asked again, the database rebuilt in the same
// run, a failure reported), every airport is listed at the end, and no file
// that was intact is deleted or changed.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>

#include "app/app_state.h"
#include "app/settings_file.h"
#include "app/setup_window.h"
#include "app/start_up.h"
#include "database/database_commit.h"
#include "database/database_files.h"
#include "database/selection_window.h"
#include "io/file_io.h"
#include "io/path_resolver.h"
#include "testing/boundary_section_writer.h"
#include "testing/chart_sim_folder.h"
#include "testing/failing_file_layer.h"
#include "testing/headless_selection.h"
#include "testing/temp_folder.h"

namespace tarmaq {
namespace {

using testing::FileStep;

struct ProgramFiles {
    std::vector<uint8_t> Settings, Db, List;
    bool operator==(const ProgramFiles&) const = default;
};

// The chart test folder's two airports, and one file of airspaces.
testing::SimFolder Two_Airports_And_Airspaces() {
    testing::SimFolder f = testing::Chart_Sim_Folder();
    using A = testing::ChartSimAirports;
    f.Areas[0].Files.push_back(
        {"bndy.bgl", testing::Boundary_File({{testing::BoundaryGroupDesc{{testing::AirspaceEntryDesc{
                         {testing::Box_Around(A::kDepartureLat, A::kDepartureLon, 0.5), testing::NameItem{"TEST"}}}}}}})});
    return f;
}

struct SetupView : tarmaq::SetupView {
    std::vector<std::string>& messages;
    explicit SetupView(std::vector<std::string>& m) : messages(m) {}
    void Set_Path_Text(const std::string&) override {}
    void Select_Option1() override {}
    void Message_Box(const std::string& text, MessageIcon) override { messages.push_back(text); }
    void Close_Window() override {}
    void Show_Selection_Window() override {}
    void End_Program() override {}
};

struct DamagedFiles : ::testing::Test {
    testing::TempFolder dir;
    std::string app_folder = dir / "app";
    std::string sim = dir / "FS2002";
    ProgramFiles intact;
    std::vector<std::string> items;  // every airport, as listed

    std::string Path(const char* name) const { return Join_Path(app_folder, name); }
    ProgramFiles Files() const {
        return {Read_Whole_File(Path(kSettingsFileName)).value_or(std::vector<uint8_t>{}),
                Read_Whole_File(Path(kDatabaseFileName)).value_or(std::vector<uint8_t>{}),
                Read_Whole_File(Path(kAirspaceListFileName)).value_or(std::vector<uint8_t>{})};
    }
    void Put(const ProgramFiles& f) const {
        ASSERT_TRUE(Write_Whole_File(Path(kSettingsFileName), f.Settings));
        ASSERT_TRUE(Write_Whole_File(Path(kDatabaseFileName), f.Db));
        ASSERT_TRUE(Write_Whole_File(Path(kAirspaceListFileName), f.List));
    }

    // A first run on the folder, then a key changed in the key assignment window.
    void SetUp() override {
        ASSERT_TRUE(testing::Write_Sim_Folder(sim, Two_Airports_And_Airspaces()));
        std::filesystem::create_directories(app_folder);
        AppState app;
        ASSERT_TRUE(testing::Start_First_Run(app, app_folder, sim));
        testing::HeadlessSelectionView view;
        SelectionWindow window(app, view, {"/"});
        view.Run(window);
        ASSERT_EQ(view.Status, "Done");
        ASSERT_EQ(app.AirportDbCount, 2);
        ASSERT_EQ(app.AirspaceFileListCount, 1);
        items = view.Combo1;
        app.Settings.ZoomInKey = 33;
        ASSERT_TRUE(Write_Config_File(Path(kSettingsFileName), app.Settings, false));
        intact = Files();
    }

    struct Run {
        StartOutcome Start;
        std::vector<std::string> Messages;  // every message box, in order
        std::vector<std::string> Statuses;
        testing::HeadlessSelectionView View;
    };

    // A start of the program as the Windows shell runs it, the setup answered
    // with the simulator folder, until the selection window's timers stop.
    void Start(Run& r) const {
        AppState app;
        app.AppFolder = app_folder;
        r.Start = Start_Program(app);
        r.Messages = r.Start.Messages;
        if (r.Start.Next == StartWindow::SetupWindow) {
            SetupView view(r.Messages);
            SetupWindow setup(app, view, [](const std::string& p) { return Resolve_Path(p).has_value(); });
            setup.Form_Load(sim);
            setup.Command1_Click();
            ASSERT_TRUE(setup.Setup_Done());
        }
        struct Recording : testing::HeadlessSelectionView {
            std::vector<std::string>* statuses;
            void Set_Status(const std::string& t) override {
                HeadlessSelectionView::Set_Status(t);
                statuses->push_back(t);
            }
        } view;
        view.statuses = &r.Statuses;
        SelectionWindow window(app, view, {"/"});
        view.Run(window);
        r.Messages.insert(r.Messages.end(), view.Messages.begin(), view.Messages.end());
        r.View = view;
    }
};

void Put_I32(std::vector<uint8_t>& b, size_t at, int32_t v) { std::memcpy(b.data() + at, &v, 4); }
void Put_U16(std::vector<uint8_t>& b, size_t at, uint16_t v) { std::memcpy(b.data() + at, &v, 2); }

enum class Outcome { Read, ReadByOwnCounts, SetupAgain, Rebuilt };
// What a file holds after the run.
enum class After {
    Intact,     // exactly the bytes before the damage
    AsDamaged,  // the damaged bytes, left alone
    SetUpAgain  // the settings the setup writes, with the files' counts
};

struct DamageCase {
    const char* what;
    std::function<void(ProgramFiles&, size_t counts_at)> damage;
    Outcome outcome;
    std::vector<std::string> messages;  // the start of each message shown
    After settings, db, list;
    FileStep fail = FileStep::None;  // a write of this run that fails halfway
    const char* failing_file = nullptr;
    // The new files are written and committed but one could not take its
    // place: the next start puts it there.
    bool left_for_next_start = false;
};

TEST_F(DamagedFiles, EachDamageHasItsOutcomeAndNoIntactFileIsLost) {
    const std::string kDbDamaged = "The file " + Path(kDatabaseFileName) + " is damaged (";
    const std::string kListDamaged = "The file " + Path(kAirspaceListFileName) + " is damaged (";
    const std::string kSetupAgain = "The settings file tmq_config.cfg ends before its record. Choose the simulator's";
    const std::string kCreated = kDatabaseCreatedMessage;
    const std::string kSettingsCreated = kSettingsCreatedMessage;
    using O = Outcome;
    using A = After;
    const std::vector<DamageCase> cases = {
        {"one wrong byte in AirportCount", [](ProgramFiles& f, size_t at) { f.Settings[at] = 0x7F; }, O::ReadByOwnCounts,
         {}, A::Intact, A::Intact, A::Intact},
        {"AirportCount 0", [](ProgramFiles& f, size_t at) { Put_I32(f.Settings, at, 0); }, O::ReadByOwnCounts, {},
         A::Intact, A::Intact, A::Intact},
        {"AirportCount one too few", [](ProgramFiles& f, size_t at) { Put_I32(f.Settings, at, 1); },
         O::ReadByOwnCounts, {}, A::Intact, A::Intact, A::Intact},
        {"negative AirportCount", [](ProgramFiles& f, size_t at) { Put_I32(f.Settings, at, -5); }, O::ReadByOwnCounts,
         {}, A::Intact, A::Intact, A::Intact},
        {"AirspaceFileCount far too large", [](ProgramFiles& f, size_t at) { Put_I32(f.Settings, at + 4, 1 << 30); },
         O::ReadByOwnCounts, {}, A::Intact, A::Intact, A::Intact},
        {"wrong counts whose rewrite fails halfway", [](ProgramFiles& f, size_t at) { Put_I32(f.Settings, at, 7); },
         O::ReadByOwnCounts, {"The settings file " + Path(kSettingsFileName) + " could not be updated with the database's counts"}, A::AsDamaged, A::Intact,
         A::Intact, FileStep::Write, kSettingsFileName},
        {"settings file cut short", [](ProgramFiles& f, size_t) { f.Settings.resize(f.Settings.size() - 9); },
         O::SetupAgain, {kSetupAgain, kSettingsCreated}, A::SetUpAgain, A::Intact, A::Intact},
        {"folder length beyond the file", [](ProgramFiles& f, size_t) { Put_U16(f.Settings, 15, 0xFFF0); },
         O::SetupAgain, {kSetupAgain, kSettingsCreated}, A::SetUpAgain, A::Intact, A::Intact},
        {"key code outside 0-255", [](ProgramFiles& f, size_t at) { Put_I32(f.Settings, at + 24, -1319239573); },
         O::Read, {"The settings file tmq_config.cfg holds key codes outside 0-255"}, A::Intact, A::Intact, A::Intact},
        {"database cut short", [](ProgramFiles& f, size_t) { f.Db.resize(f.Db.size() / 2); }, O::Rebuilt,
         {kDbDamaged + "it ends in the middle of a record). The database will be built again now from ", kCreated},
         A::Intact, A::Intact, A::Intact},
        {"database with a bad dimension count", [](ProgramFiles& f, size_t) {
             // The first airport's name and ICAO, two doubles and seven texts come before its Runways array.
             const size_t name = f.Db[0], icao = f.Db[2 + name];
             size_t at = 2 + name + 2 + icao + 16, texts = 0;
             while (texts++ < 7) at += 2 + f.Db[at];
             Put_U16(f.Db, at, 2);
         },
         O::Rebuilt, {kDbDamaged + "a record in it is not laid out", kCreated}, A::Intact, A::Intact, A::Intact},
        {"database with trailing bytes", [](ProgramFiles& f, size_t) { f.Db.insert(f.Db.end(), {0x21, 0x43, 0x65}); },
         O::Read, {}, A::Intact, A::AsDamaged, A::Intact},
        {"database with a whole empty record after it", [](ProgramFiles& f, size_t) { f.Db.insert(f.Db.end(), 64, 0); },
         O::Read, {}, A::Intact, A::AsDamaged, A::Intact},
        {"database cut short, its rebuild failing halfway",
         [](ProgramFiles& f, size_t) { f.Db.resize(f.Db.size() - 1); }, O::Rebuilt,
         {kDbDamaged, "The database could not be written: " + Path(kDatabaseFileName) +
                          " could not be written (No space left on device). The database files in " + app_folder +
                          " are as they were before this build"},
         A::Intact, A::AsDamaged, A::Intact, FileStep::Write, kDatabaseFileName},
        {"database cut short, the counts' rewrite at the end of the rebuild failing",
         [](ProgramFiles& f, size_t) { f.Db.resize(f.Db.size() - 1); }, O::Rebuilt,
         {kDbDamaged, "The new database could not be put in place: " + Path(kSettingsFileName) +
                          " could not be replaced (Input/output error). The airports are listed for this run only; "
                          "the next start puts the new database in place."},
         A::Intact, A::Intact, A::Intact, FileStep::Rename, kSettingsFileName, true},
        {"airspace list cut short", [](ProgramFiles& f, size_t) { f.List.resize(3); }, O::Rebuilt,
         {kListDamaged + "it ends in the middle of a record)", kCreated}, A::Intact, A::Intact, A::Intact},
        {"airspace list with a path longer than the file", [](ProgramFiles& f, size_t) { Put_U16(f.List, 0, 5000); },
         O::Rebuilt, {kListDamaged, kCreated}, A::Intact, A::Intact, A::Intact},
        {"airspace list with trailing bytes", [](ProgramFiles& f, size_t) { f.List.push_back(7); }, O::Read, {},
         A::Intact, A::Intact, A::AsDamaged},
    };
    SettingsRecord intact_settings;
    ASSERT_EQ(Decode_Settings(intact.Settings, intact_settings), SettingsReadResult::Ok);
    const size_t counts_at = 6 + intact_settings.Title.size() + intact_settings.SimFolder.size();
    ASSERT_EQ(intact.Settings.size(), counts_at + 28);
    // The setup's record for the folder, with the counts the files hold.
    SettingsRecord set_up = Default_Settings(sim, 1);
    set_up.AirportCount = 2;
    set_up.AirspaceFileCount = 1;

    for (const DamageCase& c : cases) {
        SCOPED_TRACE(c.what);
        ProgramFiles damaged = intact;
        c.damage(damaged, counts_at);
        ASSERT_NE(damaged, intact);
        Put(damaged);
        testing::FailingFileLayer layer;
        layer.FailAt = c.fail;
        layer.BytesBeforeFailure = 20;
        if (c.failing_file) {
            const std::string failing = Replacement_Path(Path(c.failing_file));
            layer.Fails = [failing](const std::string& p) { return p == failing; };
        }
        Run run;
        {
            testing::UseFileLayer use(layer);
            Start(run);
        }
        EXPECT_EQ(layer.Failures, c.fail == FileStep::None ? 0 : 1);

        EXPECT_EQ(run.View.Status, "Done");
        EXPECT_EQ(run.View.Combo1, items);
        const bool rebuilt = std::find(run.Statuses.begin(), run.Statuses.end(), "Creating Database Files...") !=
                             run.Statuses.end();
        EXPECT_EQ(rebuilt, c.outcome == O::Rebuilt);
        EXPECT_EQ(run.Start.Next == StartWindow::SetupWindow, c.outcome == O::SetupAgain);
        ASSERT_EQ(run.Messages.size(), c.messages.size()) << (run.Messages.empty() ? "" : run.Messages[0]);
        for (size_t i = 0; i < c.messages.size(); ++i)
            EXPECT_EQ(run.Messages[i].substr(0, c.messages[i].size()), c.messages[i]) << run.Messages[i];

        const ProgramFiles now = Files();
        const auto expect_file = [](After after, const std::vector<uint8_t>& now, const std::vector<uint8_t>& intact,
                                    const std::vector<uint8_t>& damaged, const char* name) {
            if (after == After::Intact) EXPECT_EQ(now, intact) << name << " is not as it was";
            if (after == After::AsDamaged) EXPECT_EQ(now, damaged) << name << " was changed";
        };
        expect_file(c.settings, now.Settings, intact.Settings, damaged.Settings, kSettingsFileName);
        expect_file(c.db, now.Db, intact.Db, damaged.Db, kDatabaseFileName);
        expect_file(c.list, now.List, intact.List, damaged.List, kAirspaceListFileName);
        if (c.settings == After::SetUpAgain) {
            SettingsRecord back;
            ASSERT_EQ(Decode_Settings(now.Settings, back), SettingsReadResult::Ok);
            EXPECT_EQ(back, set_up);
        }
        if (c.left_for_next_start) {
            EXPECT_TRUE(File_Exists(Path(kCommitMarkFileName)));
            const FolderLock next_start = Lock_App_Folder_For_Writing(app_folder);
            EXPECT_TRUE(next_start.Held()) << next_start.Failure;
            EXPECT_EQ(Files(), now);
        }
        EXPECT_FALSE(File_Exists(Path(kCommitMarkFileName)));
        for (const char* name : {kSettingsFileName, kDatabaseFileName, kAirspaceListFileName})
            EXPECT_FALSE(File_Exists(Replacement_Path(Path(name)))) << name;
    }
}

}  // namespace
}  // namespace tarmaq

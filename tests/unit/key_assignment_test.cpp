#include "keys/key_assignment.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>

#include "app/app_state.h"
#include "io/file_io.h"
#include "testing/failing_file_layer.h"
#include "testing/fake_message_loop.h"
#include "testing/first_run_keys.h"
#include "testing/scripted_key_state.h"
#include "testing/temp_folder.h"

namespace tarmaq {
namespace {

using testing::ScriptedKeyState;
using testing::TempFolder;
using Log = std::vector<std::string>;

// The chart window's two timers, on the window thread's loop.
struct FakeChartTimers : ChartTimers {
    Log& log;
    testing::FakeMessageLoop& loop;
    FakeChartTimers(Log& l, testing::FakeMessageLoop& m) : log(l), loop(m) {}
    void Set_Chart_Timers(bool on) override {
        log.push_back(on ? "chart timers on" : "chart timers off");
        loop.Set_Timer("Chart_Refresher", on, 1000);
        loop.Set_Timer("KeyPress_Checker", on, 1);
    }
};

struct FakeListView : KeyAssignmentView {
    Log& log;
    testing::FakeMessageLoop& loop;
    KeyCaptureWindow* form8 = nullptr;
    std::vector<std::string> items;
    bool enabled = true;
    FakeListView(Log& l, testing::FakeMessageLoop& m) : log(l), loop(m) {}
    void Show_Window() override { log.push_back("show Form7"); }
    void Close_Window() override { log.push_back("close Form7"); }
    void Place_Topmost_Top_Left() override { log.push_back("Form7 topmost"); }
    void Set_List_Items(const std::vector<std::string>& i) override {
        items = i;
        log.push_back("fill List1");
    }
    void Set_Controls_Enabled(bool on) override {
        enabled = on;
        log.push_back(on ? "enable Form7" : "disable Form7");
    }
    void Show_Capture_Window() override;
    void Message_Box(const std::string& text, MessageIcon icon) override {
        log.push_back("message " + std::to_string(static_cast<unsigned>(icon)) + ": " + text);
        loop.Message_Box(text);
    }
};

struct FakeCaptureView : KeyCaptureView {
    Log& log;
    testing::FakeMessageLoop& loop;
    std::string text = "stale";
    bool timer = false;
    FakeCaptureView(Log& l, testing::FakeMessageLoop& m) : log(l), loop(m) {}
    void Show_Window() override { log.push_back("show Form8"); }
    void Close_Window() override { log.push_back("close Form8"); }
    void Place_Topmost_Top_Left() override { log.push_back("Form8 topmost"); }
    void Set_Key_Text(const std::string& t) override { text = t; }
    void Enable_Get_New_Key(bool on) override {
        timer = on;
        log.push_back(on ? "Get_New_Key on" : "Get_New_Key off");
        loop.Set_Timer("Get_New_Key", on, 1);
    }
};

SettingsRecord First_Run_Settings() {
    SettingsRecord s;
    s.Title = "Tarmaq v2.0";
    s.FormatByte = 1;
    s.ScanScenery = 1;
    s.SimFolder = "C:\\FS2002";
    return testing::With_First_Run_Keys(s);
}

enum Item { Destination, Departure, ZoomIn, ZoomOut, Pause };

struct AssignmentFixture : ::testing::Test {
    TempFolder dir;
    AppState app;
    Log log;
    testing::FakeMessageLoop loop;
    FakeChartTimers timers{log, loop};
    FakeListView list_view{log, loop};
    FakeCaptureView capture_view{log, loop};
    ScriptedKeyState keys;
    std::vector<std::pair<std::string, SettingsRecord>> saved;
    bool save_succeeds = true;
    bool real_writer = false;  // save through the program's own settings writer
    KeyAssignmentWindow form7{app, list_view, timers, [this](const std::string& path, const SettingsRecord& s) {
                                  saved.emplace_back(path, s);
                                  return real_writer ? Save_Existing_Settings_File(path, s) : save_succeeds;
                              }};
    KeyCaptureWindow form8{capture_view, keys, form7, loop};

    AssignmentFixture() {
        app.AppFolder = dir.Path();
        app.Settings = First_Run_Settings();
        list_view.form8 = &form8;
        loop.On_Tick("Get_New_Key", [this] { form8.Get_New_Key_Tick(); });
    }
    std::string Settings_Path() const { return Join_Path(dir.Path(), "tmq_config.cfg"); }
    void Create_Settings_File() { dir.Write("tmq_config.cfg", std::string("existing settings")); }
    // Opens Form7, double-clicks item and captures code in Form8.
    void Capture(Item item, int code) {
        if (!form7.Is_Open()) kb_assign1_Click(form7);
        form7.List1_DblClick(item);
        keys.Press({code});
        form8.Get_New_Key_Tick();
    }
};

void FakeListView::Show_Capture_Window() {
    log.push_back("open Form8");
    form8->Open();
}

TEST_F(AssignmentFixture, OpeningStopsTheChartAndListsTheFiveCommandsWithTheirKeys) {
    app.PendingSettings.ZoomInKey = 1;  // left over from an earlier opening
    kb_assign1_Click(form7);
    EXPECT_EQ(log, (Log{"chart timers off", "show Form7", "Form7 topmost", "enable Form7", "fill List1"}));
    EXPECT_EQ(app.PendingSettings, app.Settings);
    EXPECT_EQ(list_view.items, (std::vector<std::string>{
                                   "Show Destination Airport   Assigned Key: 2",
                                   "Show Departure Airport   Assigned Key: 1",
                                   "Zoom in   Assigned Key: [PLUS]",
                                   "Zoom out   Assigned Key: [SUBSTRACT]",
                                   "Pause/Resume Current Chart's Refreshing   Assigned Key: A",
                               }));
}

TEST_F(AssignmentFixture, DoubleClickingAnItemDisablesTheListAndOpensTheCapture) {
    kb_assign1_Click(form7);
    log.clear();
    form7.List1_DblClick(-1);
    form7.List1_DblClick(5);
    EXPECT_TRUE(log.empty());
    form7.List1_DblClick(ZoomIn);
    EXPECT_EQ(log, (Log{"disable Form7", "open Form8", "show Form8", "Form8 topmost", "Get_New_Key on"}));
    EXPECT_EQ(capture_view.text, "");
    EXPECT_EQ(form8.Captured_Key(), 0);
    // Form7 takes no clicks while the capture is open.
    form7.Command1_Click();
    form7.Command2_Click();
    form7.List1_DblClick(Pause);
    EXPECT_TRUE(form7.Is_Open());
    EXPECT_EQ(log.size(), 5u);
}

// A message box shown while the capture is open runs its ticks in the box's
// own loop. The Enter (or Space, or Escape) that answers the box was meant
// for it: pressed while the box shows, or read as pressed only after the box
// has gone, it is never captured. A key pressed once the box has gone is.
TEST_F(AssignmentFixture, AKeyMeantForAMessageBoxIsNeverCaptured) {
    struct Case {
        const char* what;
        unsigned press_at_ms;  // after the box opens; the user answers at 3000
        int code;
    } cases[] = {
        {"Enter read inside the box", 1500, 13},
        {"Space read inside the box", 100, 32},
        {"Enter that closes the box, read after it", 3000, 13},
        {"Escape that closes the box, read after it", 3000, 27},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Capture(ZoomIn, 'K');
        ASSERT_EQ(capture_view.text, "K");
        // The box opens from the list's loop, 50 ms from now.
        loop.Later(50, [&] {
            loop.Later(c.press_at_ms, [&] { keys.Press({c.code}); });
            loop.Message_Box("a box over the capture");
        });
        loop.Run_For(50 + 3000 + 200);
        EXPECT_FALSE(loop.Ticks_In_Boxes().empty());  // the capture did look inside the box
        EXPECT_EQ(loop.Open_Boxes(), 0);
        EXPECT_EQ(form8.Captured_Key(), 'K');
        EXPECT_EQ(capture_view.text, "K");
        keys.Press({'L'});
        loop.Run_For(50);
        EXPECT_EQ(form8.Captured_Key(), 'L');
        EXPECT_EQ(capture_view.text, "L");
        form8.Command3_Click();
    }
}

TEST_F(AssignmentFixture, CaptureKeepsTheLatestKeyAboveFourAndTheHighestOfATick) {
    Capture(ZoomIn, 65);
    EXPECT_EQ(form8.Captured_Key(), 65);
    EXPECT_EQ(capture_view.text, "A");
    keys.Press({66});
    form8.Get_New_Key_Tick();
    EXPECT_EQ(form8.Captured_Key(), 66);
    EXPECT_EQ(capture_view.text, "B");
    // Mouse buttons and cancel never count; a held key (0x8000) does not either.
    keys.Press({1, 2, 3, 4});
    keys.Set(70, static_cast<int16_t>(0x8000));
    form8.Get_New_Key_Tick();
    EXPECT_EQ(form8.Captured_Key(), 66);
    keys.Press({2, 13, 120, 70});
    form8.Get_New_Key_Tick();
    EXPECT_EQ(form8.Captured_Key(), 120);
    EXPECT_EQ(capture_view.text, "[F9]");
    // A tick with nothing pressed keeps the capture.
    form8.Get_New_Key_Tick();
    EXPECT_EQ(form8.Captured_Key(), 120);
}

TEST_F(AssignmentFixture, TheCaptureAsksCodesAboveFourOnlyWhileOpen) {
    std::vector<int> above_four;
    for (int code = 5; code <= 255; ++code) above_four.push_back(code);
    kb_assign1_Click(form7);
    EXPECT_TRUE(keys.queried.empty());
    form7.List1_DblClick(ZoomIn);  // the opening's look, then one tick
    form8.Get_New_Key_Tick();
    std::vector<int> twice = above_four;
    twice.insert(twice.end(), above_four.begin(), above_four.end());
    EXPECT_EQ(keys.queried, twice);
    form8.Command3_Click();
    keys.queried.clear();
    form8.Get_New_Key_Tick();  // a tick still queued after the close
    EXPECT_TRUE(keys.queried.empty());
}

TEST_F(AssignmentFixture, KeysPressedBeforeTheCaptureOpensOrStartsOverDoNotCount) {
    kb_assign1_Click(form7);
    // The Enter that opens the capture from the list is still down when it
    // opens; a tap released before reads 0x0001 and never counted.
    keys.Press({13});
    keys.Set(71, 1);
    form7.List1_DblClick(ZoomIn);
    form8.Get_New_Key_Tick();
    EXPECT_EQ(form8.Captured_Key(), 0);
    EXPECT_EQ(capture_view.text, "");
    keys.Press({13});
    form8.Get_New_Key_Tick();
    EXPECT_EQ(form8.Captured_Key(), 13);
    EXPECT_EQ(capture_view.text, "[RETURN]");
    // Try Again pressed with Space, still down.
    keys.Press({32});
    form8.Command2_Click();
    form8.Get_New_Key_Tick();
    EXPECT_EQ(form8.Captured_Key(), 0);
    EXPECT_EQ(capture_view.text, "");
}

TEST_F(AssignmentFixture, OkWithNothingCapturedDoesNothingAndTryAgainStartsOver) {
    Capture(ZoomOut, 65);
    form8.Command2_Click();  // Try Again
    EXPECT_EQ(capture_view.text, "");
    EXPECT_EQ(form8.Captured_Key(), 0);
    log.clear();
    form8.Command1_Click();
    EXPECT_TRUE(log.empty());
    EXPECT_TRUE(form8.Is_Open());
    EXPECT_FALSE(list_view.enabled);

    keys.Press({72});
    form8.Get_New_Key_Tick();
    form8.Command1_Click();
    EXPECT_EQ(app.PendingSettings.ZoomOutKey, 72);
}

TEST_F(AssignmentFixture, OkStoresTheKeyInThePendingCopyOnlyAndShowsItInTheList) {
    Capture(ZoomIn, 70);
    log.clear();
    form8.Command1_Click();
    EXPECT_EQ(log, (Log{"fill List1", "Get_New_Key off", "close Form8", "enable Form7"}));
    EXPECT_EQ(app.PendingSettings.ZoomInKey, 70);
    EXPECT_EQ(app.Settings.ZoomInKey, 107);
    EXPECT_EQ(list_view.items[ZoomIn], "Zoom in   Assigned Key: F");
    EXPECT_EQ(list_view.items[ZoomOut], "Zoom out   Assigned Key: [SUBSTRACT]");
    EXPECT_FALSE(form8.Is_Open());

    // The next opening of the capture starts empty.
    form7.List1_DblClick(Pause);
    EXPECT_EQ(capture_view.text, "");
    EXPECT_EQ(form8.Captured_Key(), 0);
}

TEST_F(AssignmentFixture, CancelAndClosingTheCaptureLeaveThePendingCopy) {
    for (bool by_cancel : {true, false}) {
        Capture(Departure, 70);
        log.clear();
        if (by_cancel) {
            form8.Command3_Click();
            EXPECT_EQ(log, (Log{"Get_New_Key off", "close Form8", "enable Form7"}));
        } else {
            form8.Form_Unload();
            EXPECT_EQ(log, (Log{"Get_New_Key off", "enable Form7"}));
        }
        form8.Form_Unload();  // the unload event that follows a close changes nothing
        form8.Command1_Click();
        EXPECT_EQ(log.size(), by_cancel ? 3u : 2u);
        EXPECT_EQ(app.PendingSettings, app.Settings);
        EXPECT_TRUE(list_view.enabled);
    }
}

TEST_F(AssignmentFixture, TheItemChangedIsTheOneDoubleClickedAlsoWhenTwoShareAKey) {
    app.Settings.ZoomOutKey = 107;
    Capture(ZoomOut, 75);
    form8.Command1_Click();
    EXPECT_EQ(app.PendingSettings.ZoomInKey, 107);
    EXPECT_EQ(app.PendingSettings.ZoomOutKey, 75);
    Capture(Destination, 76);
    form8.Command1_Click();
    EXPECT_EQ(app.PendingSettings.ShowDestinationKey, 76);
    EXPECT_EQ(app.PendingSettings.ShowDepartureKey, 49);
}

TEST_F(AssignmentFixture, OkWritesTheNewKeysWhenTheSettingsFileExists) {
    Create_Settings_File();
    Capture(Pause, 80);
    form8.Command1_Click();
    log.clear();
    form7.Command1_Click();
    EXPECT_EQ(log, (Log{"close Form7", "chart timers on"}));
    EXPECT_EQ(app.Settings.PauseRefreshKey, 80);
    EXPECT_EQ(app.Settings, app.PendingSettings);
    ASSERT_EQ(saved.size(), 1u);
    EXPECT_EQ(saved[0].first, Settings_Path());
    EXPECT_EQ(saved[0].second, app.Settings);
    form7.Form_Unload();
    EXPECT_EQ(log.size(), 2u);
}

TEST_F(AssignmentFixture, OkWithoutTheSettingsFileDropsTheEdits) {
    Capture(Pause, 80);
    form8.Command1_Click();
    log.clear();
    form7.Command1_Click();
    EXPECT_EQ(log, (Log{"close Form7", "chart timers on"}));
    EXPECT_EQ(app.Settings, First_Run_Settings());
    EXPECT_TRUE(saved.empty());
    EXPECT_FALSE(File_Exists(Settings_Path()));
}

TEST_F(AssignmentFixture, TheSettingsWriterNeverCreatesAMissingFile) {
    real_writer = true;
    EXPECT_FALSE(Save_Existing_Settings_File(Settings_Path(), First_Run_Settings()));
    EXPECT_FALSE(File_Exists(Settings_Path()));
    Capture(ZoomIn, 70);
    form8.Command1_Click();
    form7.Command1_Click();
    EXPECT_FALSE(File_Exists(Settings_Path()));
    EXPECT_EQ(app.Settings, First_Run_Settings());
}

TEST_F(AssignmentFixture, TheSettingsWriterRewritesTheFileSoTheNextStartReadsTheNewKey) {
    real_writer = true;
    const SettingsRecord before = Default_Settings("C:\\FS2002", 1);
    ASSERT_TRUE(Write_Config_File(Settings_Path(), before, /*create=*/true));
    app.Settings = before;
    Capture(ZoomOut, 0x75);  // F6
    form8.Command1_Click();
    form7.Command1_Click();
    EXPECT_EQ(log.back(), "chart timers on");
    EXPECT_EQ(std::count_if(log.begin(), log.end(), [](const std::string& l) { return l.rfind("message", 0) == 0; }),
              0);
    SettingsRecord read;
    ASSERT_EQ(Read_Config_File(Settings_Path(), read), SettingsReadResult::Ok);
    SettingsRecord expected = before;
    expected.ZoomOutKey = 0x75;
    EXPECT_EQ(read, expected);
    EXPECT_EQ(app.Settings, expected);
}

TEST_F(AssignmentFixture, AFailedWriteIsReportedAndTheKeysApplyForNow) {
    Create_Settings_File();
    save_succeeds = false;
    Capture(Departure, 81);
    form8.Command1_Click();
    log.clear();
    form7.Command1_Click();
    ASSERT_EQ(log.size(), 3u);
    EXPECT_EQ(log[0], "message 48: The key assignments could not be written to " + Settings_Path() +
                          ". They apply until the program ends.");
    EXPECT_EQ(log[2], "chart timers on");
    EXPECT_EQ(app.Settings.ShowDepartureKey, 81);
    // Neither the chart's timers nor the capture's ran under the box.
    EXPECT_EQ(loop.Boxes().size(), 1u);
    EXPECT_EQ(loop.Ticks_In_Boxes(), std::vector<std::string>{});
}

// Through the program's writer: a full disk and another Tarmaq holding the
// folder are each said with the reason.
TEST_F(AssignmentFixture, AFailedWriteOfTheProgramsWriterSaysWhy) {
    real_writer = true;
    Create_Settings_File();
    const std::string folder_taken = "Another Tarmaq is building the database in " + dir.Path();
    for (const std::string& reason : {std::string("No space left on device"), folder_taken}) {
        SCOPED_TRACE(reason);
        testing::FailingFileLayer layer;
        layer.FailAt = testing::FileStep::Write;
        std::optional<FolderLock> other;
        if (reason == folder_taken) other = Lock_App_Folder_For_Writing(dir.Path());
        Capture(Departure, 81);
        form8.Command1_Click();
        log.clear();
        {
            testing::UseFileLayer use(layer);
            form7.Command1_Click();
        }
        ASSERT_FALSE(log.empty());
        EXPECT_EQ(log[0], "message 48: The key assignments could not be written to " + Settings_Path() + " (" +
                              reason + "). They apply until the program ends.");
    }
}

TEST_F(AssignmentFixture, CancelOrClosingTheListDropsTheEditsAndRestartsTheChart) {
    Create_Settings_File();
    for (bool by_cancel : {true, false}) {
        Capture(ZoomIn, 90);
        form8.Command1_Click();
        log.clear();
        if (by_cancel) {
            form7.Command2_Click();
            EXPECT_EQ(log, (Log{"close Form7", "chart timers on"}));
        } else {
            form7.Form_Unload();
            EXPECT_EQ(log, (Log{"chart timers on"}));
        }
        form7.Form_Unload();
        EXPECT_EQ(log.size(), by_cancel ? 2u : 1u);
        EXPECT_EQ(app.Settings, First_Run_Settings());
        EXPECT_TRUE(saved.empty());
    }
    // Reopening starts again from the live keys.
    kb_assign1_Click(form7);
    EXPECT_EQ(app.PendingSettings.ZoomInKey, 107);
    EXPECT_EQ(list_view.items[ZoomIn], "Zoom in   Assigned Key: [PLUS]");
}

TEST_F(AssignmentFixture, OpeningAgainWhileOpenKeepsTheEditsInProgress) {
    Capture(ZoomIn, 90);
    form8.Command1_Click();
    log.clear();
    kb_assign1_Click(form7);
    EXPECT_EQ(log, (Log{"chart timers off", "show Form7"}));
    EXPECT_EQ(app.PendingSettings.ZoomInKey, 90);
}

}  // namespace
}  // namespace tarmaq

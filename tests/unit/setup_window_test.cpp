#include "app/setup_window.h"

#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <utility>

#include "app/app_state.h"
#include "app/settings_file.h"
#include "io/file_io.h"
#include "testing/temp_folder.h"

namespace tarmaq {
namespace {

struct FakeSetupView : SetupView {
    std::vector<std::string> events;
    std::string path_text;
    // What the user does while the next message box shows.
    std::function<void()> while_message;
    void Set_Path_Text(const std::string& t) override { path_text = t; }
    void Select_Option1() override { events.push_back("option1"); }
    void Message_Box(const std::string& text, MessageIcon icon) override {
        events.push_back("message " + std::to_string(static_cast<unsigned>(icon)) + ": " + text);
        if (auto action = std::exchange(while_message, nullptr)) action();
    }
    void Close_Window() override { events.push_back("close"); }
    void Show_Selection_Window() override { events.push_back("show Form3"); }
    void End_Program() override { events.push_back("end"); }
};

struct SetupFixture : ::testing::Test {
    testing::TempFolder dir;
    AppState app;
    FakeSetupView view;
    std::set<std::string> existing;  // paths fs2002.exe is found at (already case-folded by the caller)
    std::vector<std::string> asked;
    SetupWindow window{app, view, [this](const std::string& p) {
                           asked.push_back(p);
                           return existing.count(p) > 0;
                       }};
    SetupFixture() { app.AppFolder = dir.Path(); }
};

TEST_F(SetupFixture, ADriveRootLosesItsSeparatorAndIsTestedForFs2002Exe) {
    window.Form_Load("C:\\Program Files");
    EXPECT_EQ(view.path_text, "C:\\Program Files");
    window.Drive1_Change("D:\\");
    EXPECT_EQ(view.path_text, "D:");
    window.Command1_Click();
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0], "D:\\fs2002.exe");
    // Three characters that are not a root: separators still go (the rule knows only the length).
    EXPECT_EQ(window.Text1_Change("a/b"), "ab");
    EXPECT_EQ(window.Text1_Change("D:/"), "D:");
    EXPECT_EQ(window.Text1_Change("D:\\x"), "D:\\x");
}

// The window closed while "Settings file created successfully!" shows: the
// setup is abandoned, and no selection window opens after the message.
TEST_F(SetupFixture, ClosedUnderTheCreatedMessageTheSetupIsAbandoned) {
    existing = {"C:\\FS2002\\fs2002.exe"};
    app.FirstRun = true;
    window.Form_Load("C:\\FS2002");
    view.while_message = [&] { window.Form_Close(); };
    window.Command1_Click();
    EXPECT_EQ(view.events, (std::vector<std::string>{"option1", std::string("message 64: ") + kSettingsCreatedMessage,
                                                     std::string("message 64: ") + kSetupAbandonedMessage, "end"}));
    EXPECT_FALSE(File_Exists(dir / "tmq_config.cfg"));
    EXPECT_FALSE(window.Setup_Done());
    window.Form_Close();  // its destroy closes it again
    EXPECT_EQ(view.events.size(), 4u);
}

TEST_F(SetupFixture, ARefusedFolderWarnsAndKeepsTheWindowThenClosingAbandons) {
    window.Form_Load("C:\\Games");
    window.Command1_Click();
    window.Command1_Click();
    EXPECT_FALSE(File_Exists(dir / "tmq_config.cfg"));
    window.Form_Close();
    std::vector<std::string> expected = {"option1",
                                         std::string("message 48: ") + kFolderRefusedMessage,
                                         std::string("message 48: ") + kFolderRefusedMessage,
                                         std::string("message 64: ") + kSetupAbandonedMessage, "end"};
    EXPECT_EQ(view.events, expected);
}

TEST_F(SetupFixture, ConfirmingWritesTheDefaultsAndOpensTheSelectionWindow) {
    existing.insert("C:\\Program Files\\Microsoft Games\\FS2002\\fs2002.exe");
    window.Form_Load("C:\\Program Files\\Microsoft Games\\FS2002");
    window.Command1_Click();
    std::vector<std::string> expected = {"option1", std::string("message 64: ") + kSettingsCreatedMessage, "close",
                                         "show Form3"};
    EXPECT_EQ(view.events, expected);
    EXPECT_TRUE(window.Setup_Done());
    EXPECT_EQ(app.SimFolder, "C:\\Program Files\\Microsoft Games\\FS2002");
    EXPECT_EQ(app.ScanSceneryFlag, 1);
    SettingsRecord read;
    ASSERT_EQ(Read_Config_File(dir / "tmq_config.cfg", read), SettingsReadResult::Ok);
    EXPECT_EQ(read, Default_Settings("C:\\Program Files\\Microsoft Games\\FS2002", 1));
    EXPECT_EQ(read.ShowDepartureKey, 49);
    EXPECT_EQ(read.PauseRefreshKey, 65);
    // The close that follows a successful setup does nothing.
    window.Form_Close();
    EXPECT_EQ(view.events.size(), expected.size());
    EXPECT_TRUE(File_Exists(dir / "tmq_config.cfg"));
}

// Abandoning a first run deletes a settings file left behind. The setup asked
// again for an unreadable settings file, with the database kept, keeps that
// file: the next start asks again rather than taking the start for a first
// run, which would delete the database.
TEST(SetupWindowAbandon, DeletesTheSettingsFileOnlyOnAFirstRun) {
    for (bool first_run : {true, false}) {
        testing::TempFolder dir;
        AppState app;
        app.AppFolder = dir.Path();
        app.FirstRun = first_run;
        FakeSetupView view;
        SetupWindow window(app, view, [](const std::string&) { return false; });
        dir.Write("tmq_config.cfg", std::string("stale"));
        window.Form_Load("C:\\");
        window.Form_Close();
        EXPECT_EQ(File_Exists(dir / "tmq_config.cfg"), !first_run) << first_run;
        EXPECT_EQ(view.events.back(), "end");
    }
}

TEST_F(SetupFixture, AnUnwritableAppFolderIsReportedNotTakenForSuccess) {
    existing.insert("C:\\FS\\fs2002.exe");
    app.AppFolder = dir / "no-such-folder";
    window.Form_Load("C:\\FS");
    window.Command1_Click();
    EXPECT_FALSE(window.Setup_Done());
    ASSERT_EQ(view.events.size(), 2u);
    EXPECT_NE(view.events[1].find("message 48: The settings file could not be written"), std::string::npos);
}

}  // namespace
}  // namespace tarmaq

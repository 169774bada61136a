// The program's files held open by another process while a build replaces
// them: a reader's hold is written through in place; a hold that shares
// nothing is a failure said with the system's reason, and the next start
// puts the new database in place once the file is free.
#include <windows.h>

#include <gtest/gtest.h>

#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "app_driver.h"
#include "cli_commands.h"
#include "database/database_commit.h"
#include "database/database_files.h"
#include "io/file_io.h"
#include "standin_process.h"
#include "testing/big_sim_folder.h"
#include "testing/cli_run.h"
#include "testing/temp_folder.h"
#include "win32/form3_selection.h"
#include "win32/win32_file_layer.h"

namespace tarmaq::wintest {
namespace {

using testing::Cli;
using testing::CliResult;

// What the system says for a file another process holds ("The process cannot
// access the file because it is being used by another process" on Windows),
// without its full stop.
std::string Sharing_Violation_Text() {
    char text[512] = {};
    FormatMessageA(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr, ERROR_SHARING_VIOLATION, 0,
                   text, sizeof text, nullptr);
    std::string s = text;
    while (!s.empty() && (s.back() == '\r' || s.back() == '\n' || s.back() == ' ' || s.back() == '.')) s.pop_back();
    return s;
}

// Another process holding a file open until it goes.
class Holder {
public:
    Holder(const std::string& path, const char* share, const testing::TempFolder& dir)
        : ready_(dir / "held"), release_(dir / "release") {
        Delete_File(ready_);
        Delete_File(release_);
        std::string command = "\"" + Windows_Path(TARMAQ_HOLD_FILE_EXE) + "\" \"" + path + "\" " + share + " \"" +
                              ready_ + "\" \"" + release_ + "\"";
        STARTUPINFOA si = {};
        si.cb = sizeof si;
        if (!CreateProcessA(nullptr, command.data(), nullptr, nullptr, FALSE, CREATE_NO_WINDOW, nullptr, nullptr, &si,
                            &pi_))
            return;
        for (int i = 0; i < 500 && !File_Exists(ready_); ++i) Sleep(20);
    }
    ~Holder() { Release(); }
    bool Holding() const { return pi_.hProcess && File_Exists(ready_); }
    void Release() {
        if (!pi_.hProcess) return;
        Write_Whole_File(release_, {1});
        WaitForSingleObject(pi_.hProcess, 10000);
        CloseHandle(pi_.hProcess);
        CloseHandle(pi_.hThread);
        pi_ = {};
    }

private:
    std::string ready_, release_;
    PROCESS_INFORMATION pi_ = {};
};

struct HeldFile : ::testing::Test {
    testing::TempFolder dir;
    std::string old_sim = dir / "old", new_sim = dir / "new", app = dir / "app", reference = dir / "reference";
    std::string old_list, new_list;

    static testing::BigSimShape Shape(int32_t airports, uint64_t seed) {
        testing::BigSimShape shape;
        shape.AirportCount = airports;
        shape.LargeAirportCount = 5;
        shape.AirportFileCount = 10;
        shape.UnmarkedFileCount = 5;
        shape.UnmarkedSizeScale = 0.01;
        shape.BoundaryFileCount = 2;
        shape.AirspaceEntryCount = 20;
        shape.AreaCount = 2;
        shape.Seed = seed;
        return shape;
    }

    void SetUp() override {
        win32::Use_Win32_File_Layer();
        ASSERT_TRUE(testing::Write_Big_Sim_Folder(old_sim, Shape(100, 1)));
        ASSERT_TRUE(testing::Write_Big_Sim_Folder(new_sim, Shape(150, 2)));
        CreateDirectoryA(app.c_str(), nullptr);
        CreateDirectoryA(reference.c_str(), nullptr);
        ASSERT_EQ(Cli({"--app", reference, "build", new_sim}).code, 0);
        new_list = Cli({"--app", reference, "airports"}).out;
        ASSERT_EQ(Cli({"--app", app, "build", old_sim}).code, 0);
        old_list = Cli({"--app", app, "airports"}).out;
        ASSERT_NE(old_list, new_list);
    }
    void TearDown() override { Use_File_Layer(nullptr); }

    std::string File(const char* name) const { return Join_Path(app, name); }
    bool Same_Files_As_Reference() const {
        for (const char* name : {kSettingsFileName, kDatabaseFileName, kAirspaceListFileName})
            if (Read_Whole_File(File(name)) != Read_Whole_File(reference + "/" + name)) return false;
        return true;
    }
};

TEST_F(HeldFile, AFileAReaderHoldsIsWrittenInPlaceAndTheBuildSucceeds) {
    Holder reader(Windows_Path(File(kDatabaseFileName)), "read", dir);
    ASSERT_TRUE(reader.Holding());
    const CliResult build = Cli({"--app", app, "build", new_sim});
    EXPECT_EQ(build.code, 0) << build.err;
    EXPECT_EQ(build.out, "150 airports, 2 airspace files\n");
    EXPECT_TRUE(Same_Files_As_Reference());
    EXPECT_FALSE(File_Exists(Replacement_Path(File(kDatabaseFileName))));
    EXPECT_FALSE(File_Exists(File(kCommitMarkFileName)));
    EXPECT_EQ(Cli({"--app", app, "airports"}).out, new_list);
}

TEST_F(HeldFile, AFileHeldWithoutSharingFailsWithItsReasonAndTheNextStartPutsTheNewDatabaseInPlace) {
    Holder holder(Windows_Path(File(kAirspaceListFileName)), "none", dir);
    ASSERT_TRUE(holder.Holding());
    const CliResult build = Cli({"--app", app, "build", new_sim});
    EXPECT_EQ(build.code, cli::kExitWriteFailed);
    EXPECT_EQ(build.out, "");
    ASSERT_FALSE(Sharing_Violation_Text().empty());
    EXPECT_NE(build.err.find(File(kAirspaceListFileName) + " could not be replaced (" + Sharing_Violation_Text() + ")"),
              std::string::npos)
        << build.err;
    // While the file stays held the next command takes neither database for sound.
    const CliResult meanwhile = Cli({"--app", app, "airports"});
    EXPECT_EQ(meanwhile.code, cli::kExitWriteFailed);
    EXPECT_EQ(meanwhile.out, "");
    EXPECT_NE(meanwhile.err.find("could not be put in place"), std::string::npos) << meanwhile.err;
    holder.Release();
    const CliResult next = Cli({"--app", app, "airports"});
    EXPECT_EQ(next.code, 0) << next.err;
    EXPECT_EQ(next.out, new_list);
    EXPECT_TRUE(Same_Files_As_Reference());
    EXPECT_FALSE(File_Exists(File(kCommitMarkFileName)));
    EXPECT_FALSE(File_Exists(Replacement_Path(File(kAirspaceListFileName))));
}

// A file held by a reader while a lone file is replaced: the same bytes in
// place; one held without sharing: the old file, and the system's reason.
TEST_F(HeldFile, AReplacingWriteGoesThroughAReadersHoldAndSaysWhyWhenItCannot) {
    const std::string path = dir / "some.dat";
    ASSERT_TRUE(Write_Whole_File(path, std::vector<uint8_t>(5000, 1)));
    const std::vector<uint8_t> shorter(300, 2);
    {
        Holder reader(Windows_Path(path), "read", dir);
        ASSERT_TRUE(reader.Holding());
        EXPECT_TRUE(Replace_File(path, shorter));
    }
    EXPECT_EQ(Read_Whole_File(path), shorter);
    EXPECT_FALSE(File_Exists(Replacement_Path(path)));
    {
        Holder holder(Windows_Path(path), "none", dir);
        ASSERT_TRUE(holder.Holding());
        EXPECT_FALSE(Replace_File(path, std::vector<uint8_t>(10, 3)));
        EXPECT_EQ(Last_Write_Failure().Text(), path + " could not be replaced (" + Sharing_Violation_Text() + ")");
    }
    EXPECT_EQ(Read_Whole_File(path), shorter);
    EXPECT_FALSE(File_Exists(Replacement_Path(path)));
}

// A second tarmaq.exe started while another Tarmaq has the app folder: its
// selection window says so and waits, then loads the database by itself once
// the folder is free.
struct FolderTakenProgram : ChartSimProgram {
    void TearDown() override { Use_File_Layer(nullptr); }
};

TEST_F(FolderTakenProgram, ASecondTarmaqWaitsWhileTheFolderIsTakenAndGoesOnByItself) {
    HWND form3 = Start_To_Done();
    ASSERT_NE(form3, nullptr);
    Click(GetDlgItem(form3, win32::Form3::kCommand2));
    ASSERT_TRUE(program->Wait_Exit(10000));

    win32::Use_Win32_File_Layer();
    std::optional<FolderLock> other = Lock_App_Folder_For_Writing(app);
    ASSERT_TRUE(other->Held()) << other->Failure;
    TarmaqProcess again(Tarmaq_Exe(), app);
    HWND waiting = again.Wait_Window("Choosing an airport", 15000);
    ASSERT_NE(waiting, nullptr);
    const std::string busy = "Another Tarmaq is building the database in " + app + ". Waiting to try again...";
    EXPECT_TRUE(Wait_Until([&] { return Selection_Status(waiting) == busy; }, 10000)) << Selection_Status(waiting);
    Sleep(2500);  // two more tries
    EXPECT_EQ(Selection_Status(waiting), busy);
    other.reset();
    EXPECT_TRUE(Wait_Until([&] { return Selection_Status(waiting) == "Done"; }, 15000)) << Selection_Status(waiting);
    EXPECT_EQ(SendMessageA(GetDlgItem(waiting, win32::Form3::kCombo1), CB_GETCOUNT, 0, 0), 2);
    EXPECT_TRUE(again.Messages().Texts().empty());
    Click(GetDlgItem(waiting, win32::Form3::kCommand2));
    EXPECT_TRUE(again.Wait_Exit(10000));
}

}  // namespace
}  // namespace tarmaq::wintest

// The real tarmaq.exe on its own files damaged between two runs: a wrong count
// in the settings and a cut-off database both end at "Done" with every
// airport listed, and nothing the user had is lost.
#include <windows.h>

#include <gtest/gtest.h>

#include "app_driver.h"
#include "app/settings_file.h"
#include "io/file_io.h"
#include "testing/chart_sim_folder.h"
#include "win32/form3_selection.h"

namespace tarmaq::wintest {
namespace {

using testing::ChartSimAirports;
using win32::Form3;

struct DamagedFilesProgram : ChartSimProgram {
    std::string File(const char* name) const { return app + "\\" + name; }

    // A first run to Done, then CLOSE_PROGRAM.
    void First_Run() {
        HWND form3 = Start_To_Done();
        ASSERT_NE(form3, nullptr);
        Click(GetDlgItem(form3, Form3::kCommand2));
        ASSERT_TRUE(program->Wait_Exit(10000));
    }

    // Starts the program again and waits for its lists at Done; returns the
    // selection window.
    HWND Start_Again(TarmaqProcess& p, DWORD timeout_ms) {
        HWND form3 = p.Wait_Window("Choosing an airport", 15000);
        if (!form3) {
            ADD_FAILURE() << "no selection window";
            return nullptr;
        }
        if (!Wait_Until([&] { return Selection_Status(form3) == "Done"; }, timeout_ms)) {
            ADD_FAILURE() << "the selection window stopped at " << Selection_Status(form3);
            return nullptr;
        }
        EXPECT_EQ(Find_Top_Window(p.Pid(), "Settings"), nullptr);
        return form3;
    }

    static void Expect_Every_Airport(HWND form3) {
        for (int id : {Form3::kCombo1, Form3::kCombo2}) {
            HWND c = GetDlgItem(form3, id);
            ASSERT_EQ(SendMessageA(c, CB_GETCOUNT, 0, 0), 2);
            EXPECT_EQ(Combo_Item(c, 0), std::string(ChartSimAirports::kDepartureName) + " (" +
                                            ChartSimAirports::kDepartureIcao + ")");
            EXPECT_EQ(Combo_Item(c, 1), std::string(ChartSimAirports::kDestinationName) + " (" +
                                            ChartSimAirports::kDestinationIcao + ")");
        }
    }

    SettingsRecord Settings() const {
        SettingsRecord s;
        EXPECT_EQ(Read_Config_File(File(kSettingsFileName), s), SettingsReadResult::Ok);
        return s;
    }
};

TEST_F(DamagedFilesProgram, AWrongAirportCountReachesDoneWithEveryAirportAndTheDatabaseUnchanged) {
    ASSERT_NO_FATAL_FAILURE(First_Run());
    const auto db = Read_Whole_File(File("all_fs_airports.dat"));
    ASSERT_TRUE(db);
    // One wrong byte in AirportCount: 2 becomes 0x7F.
    auto settings = Read_Whole_File(File(kSettingsFileName));
    ASSERT_TRUE(settings);
    const size_t counts_at = 6 + std::string(kSettingsTitle).size() + sim.size();
    ASSERT_EQ((*settings)[counts_at], 2);
    (*settings)[counts_at] = 0x7F;
    ASSERT_TRUE(Write_Whole_File(File(kSettingsFileName), *settings));

    TarmaqProcess again(Tarmaq_Exe(), app);
    HWND form3 = Start_Again(again, 15000);
    ASSERT_NE(form3, nullptr);
    Expect_Every_Airport(form3);
    EXPECT_TRUE(again.Messages().Texts().empty());
    Screenshot(form3, "form3-own-counts");
    Click(GetDlgItem(form3, Form3::kCommand2));
    EXPECT_TRUE(again.Wait_Exit(10000));

    EXPECT_EQ(Read_Whole_File(File("all_fs_airports.dat")), db);
    EXPECT_EQ(Settings().AirportCount, 2);  // the settings learnt the file's own count
    EXPECT_FALSE(File_Exists(Replacement_Path(File(kSettingsFileName))));
}

TEST_F(DamagedFilesProgram, ATruncatedDatabaseIsBuiltAgainInTheSameRunKeepingAChangedKey) {
    ASSERT_NO_FATAL_FAILURE(First_Run());
    const auto db = Read_Whole_File(File("all_fs_airports.dat"));
    ASSERT_TRUE(db);
    SettingsRecord changed = Settings();
    changed.ZoomInKey = 33;  // page up, as the key assignment window would store it
    ASSERT_TRUE(Write_Config_File(File(kSettingsFileName), changed, false));
    ASSERT_TRUE(Write_Whole_File(File("all_fs_airports.dat"),
                                 std::vector<uint8_t>(db->begin(), db->begin() + static_cast<long>(db->size() / 2))));

    TarmaqProcess again(Tarmaq_Exe(), app);
    HWND form3 = Start_Again(again, 60000);
    ASSERT_NE(form3, nullptr);
    Expect_Every_Airport(form3);
    const std::vector<std::string> said = again.Messages().Texts();
    ASSERT_EQ(said.size(), 2u);
    EXPECT_EQ(said[0], "The file " + File("all_fs_airports.dat") +
                           " is damaged (it ends in the middle of a record). The database will be built again now "
                           "from " + sim + ".");
    EXPECT_EQ(said[1].rfind("The Database File was created successfully!.", 0), 0u) << said[1];
    Click(GetDlgItem(form3, Form3::kCommand2));
    EXPECT_TRUE(again.Wait_Exit(10000));

    EXPECT_EQ(Read_Whole_File(File("all_fs_airports.dat")), db);
    EXPECT_EQ(Settings(), changed);  // the folder, the counts and the changed key
    EXPECT_FALSE(File_Exists(Replacement_Path(File("all_fs_airports.dat"))));
}

// A settings file held open by another program cannot be read: the start says
// so and asks for the simulator folder again, and the database is kept.
TEST_F(DamagedFilesProgram, AnUnreadableSettingsFileAsksForTheFolderAgainAndKeepsTheDatabase) {
    ASSERT_NO_FATAL_FAILURE(First_Run());
    const auto db = Read_Whole_File(File("all_fs_airports.dat"));
    ASSERT_TRUE(db);
    HANDLE held = CreateFileA(File(kSettingsFileName).c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING,
                              FILE_ATTRIBUTE_NORMAL, nullptr);
    ASSERT_NE(held, INVALID_HANDLE_VALUE);
    TarmaqProcess again(Tarmaq_Exe(), app);
    const bool said = Wait_Until([&] { return again.Messages().Saw("The settings file tmq_config.cfg"); }, 15000);
    CloseHandle(held);
    ASSERT_TRUE(said);
    HWND form3 = First_Run_To_Done(again, app, sim);
    ASSERT_NE(form3, nullptr);
    Expect_Every_Airport(form3);
    const std::vector<std::string> texts = again.Messages().Texts();
    ASSERT_EQ(texts.size(), 2u);
    EXPECT_EQ(texts[0], "The settings file tmq_config.cfg cannot be opened or read. Choose the simulator's main "
                        "folder again; the airport database is kept.");
    EXPECT_EQ(texts[1], "Settings file created successfully!");  // and no first-run build
    Click(GetDlgItem(form3, Form3::kCommand2));
    EXPECT_TRUE(again.Wait_Exit(10000));
    EXPECT_EQ(Read_Whole_File(File("all_fs_airports.dat")), db);
    EXPECT_EQ(Settings().AirportCount, 2);
}

}  // namespace
}  // namespace tarmaq::wintest

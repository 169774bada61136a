// The user's decimal separator under Wine: the real tarmaq.exe writes the
// frequencies it reads from the scenery with it.
#include <windows.h>

#include <gtest/gtest.h>

#include "app/settings_file.h"
#include "app_driver.h"
#include "database/database_files.h"
#include "testing/chart_sim_folder.h"
#include "win32/form3_selection.h"
#include "win32/regional_settings.h"

namespace tarmaq::wintest {
namespace {

// Sets the user's decimal separator in the regional settings for one test,
// and puts the old one back after it.
class UserDecimalSeparator {
public:
    explicit UserDecimalSeparator(const char* separator) : old_(win32::User_Decimal_Separator()) {
        ok_ = SetLocaleInfoA(LOCALE_USER_DEFAULT, LOCALE_SDECIMAL, separator) != 0;
    }
    ~UserDecimalSeparator() { SetLocaleInfoA(LOCALE_USER_DEFAULT, LOCALE_SDECIMAL, old_.c_str()); }
    bool Ok() const { return ok_; }

private:
    std::string old_;
    bool ok_ = false;
};

TEST(RegionalSettings, TheUserDecimalSeparatorIsTheSystems) {
    for (const char* separator : {",", ".", "'"}) {
        UserDecimalSeparator scope(separator);
        ASSERT_TRUE(scope.Ok());
        EXPECT_EQ(win32::User_Decimal_Separator(), separator);
    }
}

struct CommaProgram : ChartSimProgram {};

TEST_F(CommaProgram, TheDatabaseBuildWritesFrequenciesWithTheUsersSeparator) {
    UserDecimalSeparator scope(",");
    ASSERT_TRUE(scope.Ok());
    HWND form3 = Start_To_Done();
    ASSERT_NE(form3, nullptr);
    Click(GetDlgItem(form3, win32::Form3::kCommand2));  // CLOSE_PROGRAM
    ASSERT_TRUE(program->Wait_Exit(10000));

    SettingsRecord settings;
    ASSERT_EQ(Read_Config_File(app + "\\tmq_config.cfg", settings), SettingsReadResult::Ok);
    AirportDb db;
    ASSERT_EQ(Read_Airport_Db(app + "\\all_fs_airports.dat", settings.AirportCount, db), DbReadResult::Ok);
    ASSERT_GE(db.size(), 1u);
    EXPECT_EQ(db.Icao(0), testing::ChartSimAirports::kDepartureIcao);
    EXPECT_EQ(db.Record(0).AtisFreq, "127,85");
}

}  // namespace
}  // namespace tarmaq::wintest

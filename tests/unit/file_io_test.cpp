#include "io/file_io.h"

#include <gtest/gtest.h>

#include "app/settings_file.h"
#include "database/database_files.h"
#include "testing/failing_file_layer.h"
#include "testing/synthetic_database.h"
#include "testing/temp_folder.h"

namespace tarmaq {
namespace {

using testing::FailingFileLayer;
using testing::FileStep;
using testing::TempFolder;
using testing::UseFileLayer;

std::vector<uint8_t> Pattern(size_t n, uint8_t seed) {
    std::vector<uint8_t> bytes(n);
    for (size_t i = 0; i < n; ++i) bytes[i] = static_cast<uint8_t>(seed + i * 7);
    return bytes;
}

// A write that fails at any step, halfway through the bytes included, leaves
// the old file exactly as it was (or no file, when there was none) and no
// temporary file behind, and says so.
TEST(FileIo, AReplacingWriteThatFailsAtAnyStepLeavesTheOldFile) {
    const std::vector<uint8_t> old_bytes = Pattern(5000, 1);
    const std::vector<uint8_t> new_bytes = Pattern(3'000'000, 2);  // several pieces
    struct Case {
        const char* what;
        FileStep step;
        bool old_file;
    };
    const Case cases[] = {
        {"the file cannot be made", FileStep::Create, true},
        {"the disk fills halfway", FileStep::Write, true},
        {"the flush fails", FileStep::Flush, true},
        {"the close fails", FileStep::Close, true},
        {"the rename fails", FileStep::Rename, true},
        {"the disk fills halfway, no old file", FileStep::Write, false},
    };
    for (const Case& c : cases) {
        TempFolder dir;
        const std::string path = dir.File("all_fs_airports.dat");
        // At once, and piece by piece over time as a build writes the database.
        for (bool pieces : {false, true}) {
            if (c.old_file) ASSERT_TRUE(Write_Whole_File(path, old_bytes));
            FailingFileLayer layer;
            layer.FailAt = c.step;
            layer.BytesBeforeFailure = new_bytes.size() / 2;
            {
                UseFileLayer use(layer);
                if (pieces) {
                    FileReplacement replacement(path);
                    constexpr size_t kPiece = 100'000;
                    for (size_t at = 0; at < new_bytes.size(); at += kPiece)
                        replacement.Write(new_bytes.data() + at, std::min(kPiece, new_bytes.size() - at));
                    EXPECT_FALSE(replacement.Commit()) << c.what;
                } else {
                    EXPECT_FALSE(Replace_File(path, new_bytes)) << c.what;
                }
            }
            EXPECT_EQ(layer.Failures, 1) << c.what << (pieces ? ", piece by piece" : "");
            if (c.step == FileStep::Write) EXPECT_EQ(layer.BytesOnDiskAtFailure, new_bytes.size() / 2) << c.what;
            if (c.old_file) {
                EXPECT_EQ(Read_Whole_File(path), old_bytes) << c.what;
            } else {
                EXPECT_FALSE(File_Exists(path)) << c.what;
            }
            EXPECT_FALSE(File_Exists(Replacement_Path(path))) << c.what;
        }
    }
}

// A replacement written over time gives the file whole once committed; one
// given up before (a build closed halfway) leaves the old file and no
// temporary file.
TEST(FileIo, AFileWrittenPieceByPieceReplacesTheOldOneOnlyWhenCommitted) {
    TempFolder dir;
    const std::string path = dir.File("all_fs_airports.dat");
    const std::vector<uint8_t> old_bytes = Pattern(7000, 6);
    const std::vector<uint8_t> new_bytes = Pattern(9'000'000, 7);  // beyond the step the disk is handed pieces at
    ASSERT_TRUE(Write_Whole_File(path, old_bytes));
    {
        FileReplacement given_up(path);
        EXPECT_TRUE(given_up.Write(new_bytes.data(), 5'000'000));
        EXPECT_EQ(Read_Whole_File(path), old_bytes);
    }
    EXPECT_EQ(Read_Whole_File(path), old_bytes);
    EXPECT_FALSE(File_Exists(Replacement_Path(path)));
    FileReplacement replacement(path);
    for (size_t at = 0; at < new_bytes.size(); at += 1'000'000)
        ASSERT_TRUE(replacement.Write(new_bytes.data() + at, std::min<size_t>(1'000'000, new_bytes.size() - at)));
    EXPECT_EQ(Read_Whole_File(path), old_bytes);
    ASSERT_TRUE(replacement.Commit());
    EXPECT_EQ(Read_Whole_File(path), new_bytes);
    EXPECT_FALSE(File_Exists(Replacement_Path(path)));
}

TEST(FileIo, AReplacingWriteReplacesTheWholeFileAndLeavesNoTemporaryFile) {
    TempFolder dir;
    const std::string path = dir.File("world_airspaces.lst");
    ASSERT_TRUE(Write_Whole_File(path, Pattern(9000, 3)));
    // A temporary file left by a write that was cut off by a crash is written over.
    ASSERT_TRUE(Write_Whole_File(Replacement_Path(path), Pattern(20, 4)));
    const std::vector<uint8_t> shorter = Pattern(100, 5);
    ASSERT_TRUE(Replace_File(path, shorter));
    EXPECT_EQ(Read_Whole_File(path), shorter);
    EXPECT_FALSE(File_Exists(Replacement_Path(path)));
}

// The program's three writers go through the replacing write: a disk that
// fills halfway through any of them leaves the old file and is reported.
TEST(FileIo, TheProgramsFilesSurviveAWriteThatFailsHalfway) {
    TempFolder dir;
    const std::string settings_path = dir.File(kSettingsFileName);
    const std::string db_path = dir.File(kDatabaseFileName);
    const std::string list_path = dir.File(kAirspaceListFileName);
    SettingsRecord settings = Default_Settings("C:\\FS2002", 1);
    settings.AirportCount = 40;
    ASSERT_TRUE(Write_Config_File(settings_path, settings, true));
    const std::vector<AirportRecord> db = testing::Synthetic_Airport_Db({.AirportCount = 40, .LargeAirportCount = 2, .Seed = 3});
    ASSERT_TRUE(Write_Airport_Db(db_path, db, 40));
    ASSERT_TRUE(Write_Airspace_Files(list_path, testing::Synthetic_Airspace_Files(4, 3), 4));
    const auto settings_before = Read_Whole_File(settings_path);
    const auto db_before = Read_Whole_File(db_path);
    const auto list_before = Read_Whole_File(list_path);

    FailingFileLayer layer;
    layer.FailAt = FileStep::Write;
    layer.BytesBeforeFailure = 30;
    UseFileLayer use(layer);
    SettingsRecord changed = settings;
    changed.ZoomInKey = 33;
    EXPECT_FALSE(Write_Config_File(settings_path, changed, false));
    EXPECT_FALSE(Write_Airport_Db(db_path, testing::Synthetic_Airport_Db({.AirportCount = 50, .LargeAirportCount = 2, .Seed = 4}), 50));
    EXPECT_FALSE(Write_Airspace_Files(list_path, testing::Synthetic_Airspace_Files(9, 4), 9));
    EXPECT_EQ(layer.Failures, 3);
    EXPECT_EQ(Read_Whole_File(settings_path), settings_before);
    EXPECT_EQ(Read_Whole_File(db_path), db_before);
    EXPECT_EQ(Read_Whole_File(list_path), list_before);
}

}  // namespace
}  // namespace tarmaq

#include "app/settings_file.h"

#include <gtest/gtest.h>

#include "io/file_io.h"
#include "testing/temp_folder.h"

namespace tarmaq {
namespace {

using testing::TempFolder;

void Append(std::vector<uint8_t>& bytes, const std::string& text) { bytes.insert(bytes.end(), text.begin(), text.end()); }

std::vector<uint8_t> File_Bytes(const std::string& path) { return Read_Whole_File(path).value_or(std::vector<uint8_t>{}); }

const std::string kFolder15 = "C:\\Games\\FS2002";

// The record the next start reads from path.
SettingsRecord Read_Back(const std::string& path) {
    SettingsRecord back;
    EXPECT_EQ(Read_Config_File(path, back), SettingsReadResult::Ok);
    return back;
}

TEST(SettingsFile, DefaultRecordIsLaidOutByteForByte) {
    ASSERT_EQ(kFolder15.size(), 15u);
    SettingsRecord s = Default_Settings(kFolder15, 1);
    s.AirportCount = 0x01020304;
    s.AirspaceFileCount = 7;

    std::vector<uint8_t> expected{11, 0};
    Append(expected, "Tarmaq v2.0");
    expected.insert(expected.end(), {1, 1, 15, 0});  // format byte, scan flag, folder length
    Append(expected, kFolder15);
    expected.insert(expected.end(), {
        4, 3, 2, 1,    // AirportCount, at 6 + 11 + 15 = 32
        7, 0, 0, 0,    // AirspaceFileCount
        49, 0, 0, 0,   // "1"
        50, 0, 0, 0,   // "2"
        107, 0, 0, 0,  // keypad add
        109, 0, 0, 0,  // keypad subtract
        65, 0, 0, 0,   // "A"
    });

    const std::vector<uint8_t> bytes = Encode_Settings(s);
    EXPECT_EQ(bytes.size(), 60u);
    EXPECT_EQ(bytes, expected);

    SettingsRecord back;
    EXPECT_EQ(Decode_Settings(bytes, back), SettingsReadResult::Ok);
    EXPECT_EQ(back, s);
}

TEST(SettingsFile, EmptySimFolderIsTwoZeroLengthBytes) {
    const SettingsRecord s = Default_Settings("", 0);
    const std::vector<uint8_t> bytes = Encode_Settings(s);
    ASSERT_EQ(bytes.size(), 34u + 11u);
    EXPECT_EQ(bytes[14], 0);  // scan flag
    EXPECT_EQ(bytes[15], 0);  // folder length
    EXPECT_EQ(bytes[16], 0);
    EXPECT_EQ(bytes[25], 49);  // after the two count longs, the first key code
    SettingsRecord back;
    EXPECT_EQ(Decode_Settings(bytes, back), SettingsReadResult::Ok);
    EXPECT_EQ(back, s);
}

TEST(SettingsFile, CountUpdateChangesOnlyTheEightCountBytes) {
    TempFolder dir;
    const std::string path = dir.File(kSettingsFileName);
    SettingsRecord s = Default_Settings(kFolder15, 1);
    ASSERT_TRUE(Write_Config_File(path, s, true));
    const std::vector<uint8_t> before = File_Bytes(path);

    s.AirportCount = 24117;
    s.AirspaceFileCount = 31;
    ASSERT_TRUE(Write_Config_File(path, s, false));
    const std::vector<uint8_t> after = File_Bytes(path);

    ASSERT_EQ(after.size(), before.size());
    for (size_t i = 0; i < after.size(); ++i) {
        if (i < 32 || i >= 40) {
            EXPECT_EQ(after[i], before[i]) << "byte " << i;
        }
    }
    EXPECT_EQ(Read_Back(path), s);
}

TEST(SettingsFile, ConfirmedKeyCodeIsReadAtTheNextStart) {
    TempFolder dir;
    const std::string path = dir.File(kSettingsFileName);
    ASSERT_TRUE(Write_Config_File(path, Default_Settings(kFolder15, 1), true));
    SettingsRecord pending = Default_Settings(kFolder15, 1);
    pending.ZoomInKey = 33;  // page up
    ASSERT_TRUE(Write_Config_File(path, pending, false));
    EXPECT_EQ(Read_Back(path).ZoomInKey, 33);
}

TEST(SettingsFile, ShorterRecordLeavesTheOldTailInPlace) {
    TempFolder dir;
    const std::string path = dir.File(kSettingsFileName);
    ASSERT_TRUE(Write_Config_File(path, Default_Settings("D:\\Very\\Long\\Simulator\\Folder", 1), true));
    const std::vector<uint8_t> old_bytes = File_Bytes(path);
    const SettingsRecord shorter = Default_Settings("E:\\FS", 1);
    ASSERT_TRUE(Write_Config_File(path, shorter, false));

    const std::vector<uint8_t> now = File_Bytes(path);
    const std::vector<uint8_t> record = Encode_Settings(shorter);
    ASSERT_EQ(now.size(), old_bytes.size());
    EXPECT_TRUE(std::equal(record.begin(), record.end(), now.begin()));
    EXPECT_TRUE(std::equal(now.begin() + static_cast<std::ptrdiff_t>(record.size()), now.end(),
                           old_bytes.begin() + static_cast<std::ptrdiff_t>(record.size())));
    EXPECT_EQ(Read_Back(path), shorter);
}

TEST(SettingsFile, UpdateSkipsAMissingFileAndFirstRunCreatesIt) {
    TempFolder dir;
    const std::string path = dir.File(kSettingsFileName);
    EXPECT_FALSE(Write_Config_File(path, Default_Settings(kFolder15, 1), false));
    EXPECT_FALSE(File_Exists(path));
    EXPECT_TRUE(Write_Config_File(path, Default_Settings(kFolder15, 1), true));
    EXPECT_TRUE(File_Exists(path));
}

TEST(SettingsFile, MissingFileLeavesTheRecordUntouched) {
    TempFolder dir;
    SettingsRecord s = Default_Settings("kept", 1);
    const SettingsRecord kept = s;
    EXPECT_EQ(Read_Config_File(dir.File(kSettingsFileName), s), SettingsReadResult::Missing);
    EXPECT_EQ(s, kept);
}

// Every cut of a full record, from the empty file to one byte short, is Short
// and changes nothing.
TEST(SettingsFile, EveryTruncationIsShortAndLeavesTheRecordUntouched) {
    const std::vector<uint8_t> full = Encode_Settings(Default_Settings(kFolder15, 1));
    const SettingsRecord kept = Default_Settings("kept", 0);
    for (size_t n = 0; n < full.size(); ++n) {
        SettingsRecord s = kept;
        const std::vector<uint8_t> cut(full.begin(), full.begin() + static_cast<std::ptrdiff_t>(n));
        EXPECT_EQ(Decode_Settings(cut, s), SettingsReadResult::Short) << n << " bytes";
        EXPECT_EQ(s, kept) << n << " bytes";
    }
}

TEST(SettingsFile, TextLengthPastTheEndIsShort) {
    std::vector<uint8_t> bytes = Encode_Settings(Default_Settings(kFolder15, 1));
    bytes[15] = 0xFF;  // the folder claims 65295 bytes
    bytes[16] = 0xFF;
    SettingsRecord s;
    EXPECT_EQ(Decode_Settings(bytes, s), SettingsReadResult::Short);
    EXPECT_EQ(s, SettingsRecord{});
}

TEST(SettingsFile, ShortFileOnDiskIsShort) {
    TempFolder dir;
    const std::string path = dir.File(kSettingsFileName);
    std::vector<uint8_t> bytes = Encode_Settings(Default_Settings(kFolder15, 1));
    bytes.resize(40);
    ASSERT_TRUE(Write_Whole_File(path, bytes));
    SettingsRecord s;
    EXPECT_EQ(Read_Config_File(path, s), SettingsReadResult::Short);
    EXPECT_EQ(s, SettingsRecord{});
}

}  // namespace
}  // namespace tarmaq

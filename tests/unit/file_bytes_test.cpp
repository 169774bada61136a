#include "scenery/file_bytes.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <limits>

#include <sys/resource.h>
#include <unistd.h>

#include "io/file_io.h"
#include "testing/temp_folder.h"

namespace tarmaq {
namespace {

FileBytes Image(std::vector<uint8_t> bytes) {
    FileBytes f;
    f.Assign(bytes);
    return f;
}

TEST(FileBytes, ReadsLittleEndianSignedValues) {
    struct Case { std::vector<uint8_t> bytes; int32_t word, longv; };
    for (const Case& c : {Case{{0xFF, 0xFF, 0xFF, 0xFF}, -1, -1},
                          {{0x00, 0x00, 0x00, 0x80}, 0, std::numeric_limits<int32_t>::min()},
                          {{0x00, 0x80, 0x00, 0x80}, -32768, -2147450880},
                          {{0x01, 0x02, 0x03, 0x04}, 0x0201, 0x04030201},
                          {{0xFF, 0x7F, 0xFF, 0x7F}, 32767, 0x7FFF7FFF}}) {
        FileBytes f = Image(c.bytes);
        EXPECT_EQ(Read_Word(f, 0), c.word);
        EXPECT_EQ(Read_Long(f, 0), c.longv);
        EXPECT_EQ(Read_Byte(f, 3), c.bytes[3]);
        EXPECT_FALSE(f.Overrun);
    }
}

TEST(FileBytes, TextFieldSkipsZeroBytes) {
    struct Case { std::vector<uint8_t> bytes; int32_t length; std::string text; };
    for (const Case& c : {Case{{0x41, 0x00, 0x42, 0x00}, 4, "AB"}, {{0, 0, 0, 0}, 4, ""}, {{0x41, 0x42, 0x43, 0x44}, 2, "AB"},
                          {{'Z', 0xE9, 0, 'r'}, 4, "Z\xE9r"},  // Windows-1252 bytes kept as they are
                          {{0x41, 0x42}, 0, ""}}) {
        FileBytes f = Image(c.bytes);
        EXPECT_EQ(Read_Text_Field(f, 0, c.length), c.text);
        EXPECT_FALSE(f.Overrun);
    }
}

// A 4-byte file: the image holds offsets 0..4, the last being the trailing 0.
TEST(FileBytes, ReadsOutsideTheImageGiveZeroAndRaiseOverrun) {
    const int64_t kMax = std::numeric_limits<int64_t>::max(), kMin = std::numeric_limits<int64_t>::min();
    struct Case { const char* what; std::function<int64_t(const FileBytes&)> read; int64_t value; bool overrun; };
    const std::vector<Case> cases = {
        {"byte at the trailing 0", [](const FileBytes& f) { return Read_Byte(f, 4); }, 0, false},
        {"byte at the last file byte", [](const FileBytes& f) { return Read_Byte(f, 3); }, 0x44, false},
        {"byte past the image", [](const FileBytes& f) { return Read_Byte(f, 5); }, 0, true},
        {"byte at -1", [](const FileBytes& f) { return Read_Byte(f, -1); }, 0, true},
        {"word ending on the trailing 0", [](const FileBytes& f) { return Read_Word(f, 3); }, 0x44, false},
        {"word half outside", [](const FileBytes& f) { return Read_Word(f, 4); }, 0, true},
        {"long ending on the trailing 0", [](const FileBytes& f) { return Read_Long(f, 1); }, 0x00444342, false},
        {"long one past", [](const FileBytes& f) { return Read_Long(f, 2); }, 0, true},
        {"long at the largest offset", [=](const FileBytes& f) { return Read_Long(f, kMax); }, 0, true},
        {"long at the smallest offset", [=](const FileBytes& f) { return Read_Long(f, kMin); }, 0, true},
        {"word at a 32-bit wrap", [](const FileBytes& f) { return Read_Word(f, 0xFFFFFFFFll); }, 0, true},
    };
    for (const Case& c : cases) {
        FileBytes f = Image({0x41, 0x42, 0x43, 0x44});
        EXPECT_EQ(c.read(f), c.value) << c.what;
        EXPECT_EQ(f.Overrun, c.overrun) << c.what;
    }
}

TEST(FileBytes, TextFieldOutsideTheImageIsEmptyAndRaisesOverrun) {
    struct Case { int64_t offset; int32_t length; std::string text; bool overrun; };
    for (Case c : {Case{0, 5, "ABCD", false}, {4, 1, "", false}, {5, 0, "", false}, {0, 6, "", true}, {0, -1, "", true},
                   {3, std::numeric_limits<int32_t>::max(), "", true}, {-2, 4, "", true},
                   {std::numeric_limits<int64_t>::max(), std::numeric_limits<int32_t>::max(), "", true},
                   {6, 0, "", true}}) {
        FileBytes f = Image({0x41, 0x42, 0x43, 0x44});
        EXPECT_EQ(Read_Text_Field(f, c.offset, c.length), c.text) << c.offset << " " << c.length;
        EXPECT_EQ(f.Overrun, c.overrun) << c.offset << " " << c.length;
    }
}

TEST(FileBytes, OverrunStaysUntilTheNextLoad) {
    FileBytes f = Image({1, 2, 3, 4});
    Read_Long(f, 100);
    EXPECT_EQ(Read_Byte(f, 0), 1);  // good reads still read
    EXPECT_TRUE(f.Overrun);
    f.Assign(std::vector<uint8_t>{9});
    EXPECT_FALSE(f.Overrun);

    auto path = (std::filesystem::temp_directory_path() / ("tarmaq_file_bytes_" + std::to_string(::getpid()) + ".bgl")).string();
    ASSERT_TRUE(Write_Whole_File(path, {7, 8, 9}));
    Read_Byte(f, -5);
    ASSERT_TRUE(f.Overrun);
    ASSERT_EQ(f.Load(path), LoadResult::Loaded);
    EXPECT_FALSE(f.Overrun);
    EXPECT_EQ(f.File_Length(), 3);
    EXPECT_EQ(f.Bytes, (std::vector<uint8_t>{7, 8, 9, 0}));
    std::filesystem::remove(path);
}

// A marked file far larger than any facility file: nothing of it is read or
// held. Sparse, so it costs no disk: one just over the bound, one past 4 GiB
// (beyond what a 32-bit file position shows).
TEST(FileBytes, OversizedFileIsRefusedWithoutReadingIt) {
    testing::TempFolder dir;
    for (int64_t length : {kLargestSceneryFile + 1, (int64_t{4} << 30) + 5}) {
        SCOPED_TRACE(length);
        const std::string path = dir / "big.bgl";
        ASSERT_TRUE(Write_Whole_File(path, std::vector<uint8_t>(200, 0x21)));
        std::filesystem::resize_file(path, static_cast<uintmax_t>(length));
        rusage before{};
        getrusage(RUSAGE_SELF, &before);
        FileBytes f = Image({1, 2, 3});
        EXPECT_EQ(f.Load(path), LoadResult::TooLarge);
        EXPECT_EQ(f.Bytes, std::vector<uint8_t>{0});
        EXPECT_FALSE(f.Overrun);
        rusage after{};
        getrusage(RUSAGE_SELF, &after);
        EXPECT_LT(after.ru_maxrss - before.ru_maxrss, 16 * 1024) << "kilobytes more at the peak";
    }
    // A folder is unreadable, not large.
    FileBytes f;
    EXPECT_EQ(f.Load(dir.Path()), LoadResult::Unreadable);
}

// The image is the file's exact size plus the trailing zero, and a smaller
// file after it reuses its buffer.
TEST(FileBytes, ImageHoldsTheExactFileAndItsTrailingZero) {
    testing::TempFolder dir;
    std::vector<uint8_t> bytes(100000);
    for (size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<uint8_t>(i * 7 + 1);
    ASSERT_TRUE(Write_Whole_File(dir / "a.bgl", bytes));
    ASSERT_TRUE(Write_Whole_File(dir / "b.bgl", {5, 6}));
    ASSERT_TRUE(Write_Whole_File(dir / "empty.bgl", {}));
    FileBytes f;
    ASSERT_EQ(f.Load(dir / "a.bgl"), LoadResult::Loaded);
    EXPECT_EQ(f.File_Length(), 100000);
    EXPECT_EQ(f.Bytes.capacity(), 100001u);
    EXPECT_TRUE(std::equal(bytes.begin(), bytes.end(), f.Bytes.begin()));
    EXPECT_EQ(f.Bytes.back(), 0);
    ASSERT_EQ(f.Load(dir / "b.bgl"), LoadResult::Loaded);
    EXPECT_EQ(f.Bytes, (std::vector<uint8_t>{5, 6, 0}));
    ASSERT_EQ(f.Load(dir / "empty.bgl"), LoadResult::Loaded);
    EXPECT_EQ(f.Bytes, std::vector<uint8_t>{0});
}

TEST(FileBytes, MissingFileAndReleaseLeaveOneZeroByte) {
    FileBytes f = Image({1, 2, 3});
    Read_Byte(f, 10);
    EXPECT_EQ(f.Load("/nonexistent/tarmaq/magdec.bgl"), LoadResult::Unreadable);
    EXPECT_EQ(f.Bytes, std::vector<uint8_t>{0});
    EXPECT_EQ(f.File_Length(), 0);
    EXPECT_FALSE(f.Overrun);
    EXPECT_EQ(Read_Byte(f, 0), 0);
    EXPECT_FALSE(f.Overrun);
    EXPECT_EQ(Read_Word(f, 0), 0);
    EXPECT_TRUE(f.Overrun);

    f.Assign(std::vector<uint8_t>(1000, 5));
    f.Release();
    EXPECT_EQ(f.Bytes, std::vector<uint8_t>{0});
    EXPECT_EQ(f.File_Length(), 0);
}

}  // namespace
}  // namespace tarmaq

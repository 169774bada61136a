#include "io/binary_stream.h"

#include <gtest/gtest.h>

namespace tarmaq {
namespace {

TEST(BinaryStream, WritesLittleEndianAndReadsBack) {
    ByteWriter w;
    w.I16(-2);
    w.I32(0x01020304);
    w.Text("AB");
    w.F64(1.5);
    EXPECT_EQ(w.Bytes, (std::vector<uint8_t>{0xFE, 0xFF, 4, 3, 2, 1, 2, 0, 'A', 'B', 0, 0, 0, 0, 0, 0, 0xF8, 0x3F}));
    ByteReader r(w.Bytes);
    EXPECT_EQ(r.I16(), -2);
    EXPECT_EQ(r.I32(), 0x01020304);
    EXPECT_EQ(r.Text(), "AB");
    EXPECT_EQ(r.F64(), 1.5);
    EXPECT_FALSE(r.Failed);
    EXPECT_TRUE(r.At_End());
}

TEST(BinaryStream, ReadPastTheEndFailsAndStaysFailed) {
    std::vector<uint8_t> bytes{5, 0, 'a', 'b'};  // a text promising 5 bytes, holding 2
    ByteReader r(bytes);
    EXPECT_EQ(r.Text(), "");
    EXPECT_TRUE(r.Failed);
    EXPECT_EQ(r.U8(), 0);  // nothing more is read once failed
    EXPECT_TRUE(r.Failed);
}

TEST(BinaryStream, OverlongTextIsCutToWhatItsCountCanSay) {
    ByteWriter w;
    w.Text(std::string(70000, 'x'));
    w.U8(9);
    ASSERT_EQ(w.Size(), 2u + 65535u + 1u);
    ByteReader r(w.Bytes);
    EXPECT_EQ(r.Text(), std::string(65535, 'x'));
    EXPECT_EQ(r.U8(), 9);  // the value after the text is still where it belongs
    EXPECT_TRUE(r.At_End());
}

}  // namespace
}  // namespace tarmaq

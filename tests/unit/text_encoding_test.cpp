#include "io/text_encoding.h"

#include <gtest/gtest.h>

namespace tarmaq {
namespace {

TEST(TextEncoding, Windows1252AndUtf8BothWays) {
    struct Case {
        std::string cp1252, utf8;
    } cases[] = {
        {"Orly", "Orly"},
        {"Z\xFCrich", "Z\xC3\xBCrich"},              // u umlaut
        {"\x80 5", "\xE2\x82\xAC 5"},                // euro sign
        {"Beauvais\x96Till\xE9", "Beauvais\xE2\x80\x93Till\xC3\xA9"},  // en dash, e acute
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Windows1252_To_Utf8(c.cp1252), c.utf8);
        EXPECT_EQ(Utf8_To_Windows1252(c.utf8), c.cp1252);
    }
    // A byte with no character in the code page, and broken UTF-8.
    EXPECT_EQ(Windows1252_To_Utf8("\x81"), "\xEF\xBF\xBD");
    EXPECT_EQ(Utf8_To_Windows1252("a\xE2\x82"), "a?");
    EXPECT_EQ(Utf8_To_Windows1252("\xE6\x97\xA5"), "?");  // a character outside the code page
}

// As Windows converts the code page for file names: every byte has a
// character and comes back from it; characters outside the code page have no byte.
TEST(TextEncoding, Windows1252CharactersOneByOne) {
    for (int b = 0; b < 256; ++b)
        EXPECT_EQ(Windows1252_Byte(Windows1252_Code_Point(static_cast<unsigned char>(b))), b) << b;
    EXPECT_EQ(Windows1252_Code_Point(0xE9), U'\u00E9');
    EXPECT_EQ(Windows1252_Code_Point(0x80), U'\u20AC');
    EXPECT_EQ(Windows1252_Code_Point(0x81), U'\u0081');  // undefined: the control character
    EXPECT_EQ(Windows1252_Byte(U'\u0080'), std::nullopt);  // its byte is the euro sign's
    EXPECT_EQ(Windows1252_Byte(U'\u65E5'), std::nullopt);
    EXPECT_EQ(Windows1252_Byte(U'\U0001F600'), std::nullopt);
}

TEST(TextEncoding, LowerCaseTouchesOnlyAsciiLetters) {
    EXPECT_EQ(To_Lower("C:\\FS2002\\Scenery\\\xC9"), "c:\\fs2002\\scenery\\\xC9");
}

TEST(TextEncoding, EqualIgnoringCaseFoldsAsToLowerDoes) {
    EXPECT_TRUE(Equal_Ignoring_Case("MAGDEC.BGL", "magdec.bgl"));
    EXPECT_TRUE(Equal_Ignoring_Case("", ""));
    EXPECT_FALSE(Equal_Ignoring_Case("magdec.bgl", "magdec.bg"));
    EXPECT_FALSE(Equal_Ignoring_Case("a_b", "a-b"));
    EXPECT_FALSE(Equal_Ignoring_Case("\xC9", "\xE9"));  // É and é stay apart
}

TEST(TextEncoding, UpperCaseFollowsTheCodePage) {
    EXPECT_EQ(To_Upper("lfpo"), "LFPO");
    // e acute, o diaeresis, s caron, y diaeresis; sharp s and the division sign stay.
    EXPECT_EQ(To_Upper("\xE9\xF6\x9A\xFF\xDF\xF7 1"), "\xC9\xD6\x8A\x9F\xDF\xF7 1");
}

}  // namespace
}  // namespace tarmaq

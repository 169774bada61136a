#include "io/text_case.h"

#include <gtest/gtest.h>

namespace tarmaq {
namespace {

TEST(TextCase, LowersTheLettersOfTheProgramsCodePage) {
    // Windows-1252: À..Þ lower by 0x20 except × (0xD7); Š Œ Ž Ÿ have their own.
    EXPECT_EQ(Lower_Case("C:\\FS2002\\Scenery"), "c:\\fs2002\\scenery");
    EXPECT_EQ(Lower_Case("\xC0\xC9\xDE\xD7\xDF"), "\xE0\xE9\xFE\xD7\xDF");
    EXPECT_EQ(Lower_Case("\x8A\x8C\x8E\x9F"), "\x9A\x9C\x9E\xFF");
    EXPECT_EQ(Lower_Case(std::string("[\0@Z]", 5)), std::string("[\0@z]", 5));
    EXPECT_TRUE(Equal_Ignoring_Case("MAGDEC.BGL", "magdec.bgl"));
    EXPECT_TRUE(Equal_Ignoring_Case("caf\xC9", "CAF\xE9"));
    EXPECT_FALSE(Equal_Ignoring_Case("magdec.bgl", "magdec.bg"));
    EXPECT_FALSE(Equal_Ignoring_Case("a_b", "a-b"));
}

}  // namespace
}  // namespace tarmaq

#include "keys/key_names.h"

#include <gtest/gtest.h>

#include <map>

namespace tarmaq {
namespace {

// Every code with a bracketed name: the single names, the keypad digits and
// the function keys.
std::map<int32_t, std::string> Expected_Names() {
    std::map<int32_t, std::string> names = {
        {1, "[LBUTTON]"},        {2, "[RIGHT BUTTON]"},    {3, "[CANCEL]"},        {4, "[MBUTTON]"},
        {8, "[BACKSPACE]"},      {9, "[TAB]"},             {12, "[CLEAR]"},        {13, "[RETURN]"},
        {16, "[SHIFT]"},         {17, "[CONTROL]"},        {18, "[ALT]"},          {19, "[PAUSE]"},
        {20, "[CAPS LOCK]"},     {27, "[ESCAPE]"},         {32, "[SPACE]"},        {33, "[PG UP]"},
        {34, "[PG DOWN]"},       {35, "[END]"},            {36, "[HOME]"},         {37, "[LEFT]"},
        {38, "[UP]"},            {39, "[RIGHT]"},          {40, "[DOWN]"},         {41, "[SELECT]"},
        {42, "[PRINT]"},         {43, "[EXECUTE]"},        {44, "[PRINT SCREEN]"}, {45, "[INSERT]"},
        {46, "[DELETE]"},        {47, "[HELP]"},           {106, "[MULTIPLY]"},    {107, "[PLUS]"},
        {108, "[SEPARATOR]"},    {109, "[SUBSTRACT]"},     {110, "[DECIMAL]"},     {111, "[DIVIDE]"},
        {144, "[VERR NUM]"},     {145, "[SCROLL LOCK]"},   {160, "[LEFT SHIFT]"},  {161, "[RIGHT SHIFT]"},
        {162, "[LEFT CONTROL]"}, {163, "[RIGHT CONTROL]"}, {164, "[LEFT ALT]"},    {165, "[RIGHT ALT]"},
        {229, "[PROCESS KEY]"},  {246, "[ATTN]"},          {247, "[CRSEL]"},       {248, "[EXSEL]"},
        {249, "[EREOF]"},        {250, "[PLAY]"},          {251, "[ZOOM]"},        {252, "[NONAME]"},
        {253, "[PA1]"},          {254, "[OEM CLEAR]"},
        {96, "[NUMPAD 0]"},      {101, "[NUMPAD 5]"},      {105, "[NUMPAD 9]"},
        {112, "[F1]"},           {121, "[F10]"},           {123, "[F12]"},         {135, "[F24]"},
    };
    for (int32_t code = 96; code <= 105; ++code) names.emplace(code, "[NUMPAD " + std::to_string(code - 96) + "]");
    for (int32_t code = 112; code <= 135; ++code) names.emplace(code, "[F" + std::to_string(code - 111) + "]");
    return names;
}

TEST(KeyName, EveryCodeGivesItsNameOrItsOwnCharacter) {
    const auto names = Expected_Names();
    ASSERT_EQ(names.size(), 54u + 10u + 24u);
    for (int32_t code = 0; code <= 255; ++code) {
        SCOPED_TRACE(code);
        auto it = names.find(code);
        if (it != names.end()) {
            EXPECT_EQ(Key_Name(code), it->second);
        } else {
            EXPECT_EQ(Key_Name(code), std::string(1, static_cast<char>(code)));
        }
    }
}

TEST(KeyName, CommonKeys) {
    EXPECT_EQ(Key_Name(107), "[PLUS]");
    EXPECT_EQ(Key_Name(109), "[SUBSTRACT]");
    EXPECT_EQ(Key_Name(144), "[VERR NUM]");
    EXPECT_EQ(Key_Name(65), "A");
    EXPECT_EQ(Key_Name(49), "1");
    EXPECT_EQ(Key_Name(186), "\xBA");
    EXPECT_EQ(Key_Name(0), std::string(1, '\0'));
    EXPECT_EQ(Key_Name(255), "\xFF");
}

TEST(KeyName, ACodeOutsideTheKeyRangeIsShownAsANumber) {
    EXPECT_EQ(Key_Name(256), "[CODE 256]");
    EXPECT_EQ(Key_Name(-1), "[CODE -1]");
    EXPECT_EQ(Key_Name(INT32_MIN), "[CODE -2147483648]");
}

}  // namespace
}  // namespace tarmaq

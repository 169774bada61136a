#include "keys/key_names.h"

#include <string_view>

namespace tarmaq {
namespace {

struct NamedKey {
    int32_t code;
    std::string_view text;
};

// Keys with a name of their own, besides the keypad digits and F1..F24.
constexpr NamedKey kNamedKeys[] = {
    {1, "[LBUTTON]"},        {2, "[RIGHT BUTTON]"},   {3, "[CANCEL]"},        {4, "[MBUTTON]"},
    {8, "[BACKSPACE]"},      {9, "[TAB]"},            {12, "[CLEAR]"},        {13, "[RETURN]"},
    {16, "[SHIFT]"},         {17, "[CONTROL]"},       {18, "[ALT]"},          {19, "[PAUSE]"},
    {20, "[CAPS LOCK]"},     {27, "[ESCAPE]"},        {32, "[SPACE]"},        {33, "[PG UP]"},
    {34, "[PG DOWN]"},       {35, "[END]"},           {36, "[HOME]"},         {37, "[LEFT]"},
    {38, "[UP]"},            {39, "[RIGHT]"},         {40, "[DOWN]"},         {41, "[SELECT]"},
    {42, "[PRINT]"},         {43, "[EXECUTE]"},       {44, "[PRINT SCREEN]"}, {45, "[INSERT]"},
    {46, "[DELETE]"},        {47, "[HELP]"},          {106, "[MULTIPLY]"},    {107, "[PLUS]"},
    {108, "[SEPARATOR]"},    {109, "[SUBSTRACT]"},    {110, "[DECIMAL]"},     {111, "[DIVIDE]"},
    {144, "[VERR NUM]"},     {145, "[SCROLL LOCK]"},  {160, "[LEFT SHIFT]"},  {161, "[RIGHT SHIFT]"},
    {162, "[LEFT CONTROL]"}, {163, "[RIGHT CONTROL]"}, {164, "[LEFT ALT]"},   {165, "[RIGHT ALT]"},
    {229, "[PROCESS KEY]"},  {246, "[ATTN]"},         {247, "[CRSEL]"},       {248, "[EXSEL]"},
    {249, "[EREOF]"},        {250, "[PLAY]"},         {251, "[ZOOM]"},        {252, "[NONAME]"},
    {253, "[PA1]"},          {254, "[OEM CLEAR]"},
};

}  // namespace

std::string Key_Name(int32_t code) {
    if (code < 0 || code > 255) return "[CODE " + std::to_string(code) + "]";
    if (code >= 96 && code <= 105) return "[NUMPAD " + std::to_string(code - 96) + "]";
    if (code >= 112 && code <= 135) return "[F" + std::to_string(code - 111) + "]";
    for (const NamedKey& key : kNamedKeys) {
        if (key.code == code) return std::string(key.text);
    }
    return std::string(1, static_cast<char>(static_cast<unsigned char>(code)));
}

}  // namespace tarmaq

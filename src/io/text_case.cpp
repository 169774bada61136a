#include "io/text_case.h"

namespace tarmaq {

char Lower_Char(char c) {
    auto b = static_cast<unsigned char>(c);
    if (b >= 'A' && b <= 'Z') return static_cast<char>(b + 32);
    if (b >= 0xC0 && b <= 0xDE && b != 0xD7) return static_cast<char>(b + 32);
    switch (b) {
        case 0x8A: return static_cast<char>(0x9A);
        case 0x8C: return static_cast<char>(0x9C);
        case 0x8E: return static_cast<char>(0x9E);
        case 0x9F: return static_cast<char>(0xFF);
        default: return c;
    }
}

std::string Lower_Case(std::string_view text) {
    std::string out(text);
    for (char& c : out) c = Lower_Char(c);
    return out;
}

bool Equal_Ignoring_Case(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (Lower_Char(a[i]) != Lower_Char(b[i])) return false;
    return true;
}

}  // namespace tarmaq

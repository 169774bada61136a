#include "io/text_encoding.h"

#include <cctype>
#include <cstdint>
#include <optional>

namespace tarmaq {

namespace {
// Code points of the bytes 0x80..0x9F; 0 where Windows-1252 has no character.
constexpr char32_t kHighTable[32] = {0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                                     0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0,      0x017D, 0,
                                     0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                                     0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};

void Append_Utf8(std::string& out, char32_t c) {
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}
}  // namespace

namespace {
// The byte of a character the code page defines.
std::optional<unsigned char> Defined_Byte(char32_t c) {
    if (c < 0x80 || (c >= 0xA0 && c <= 0xFF)) return static_cast<unsigned char>(c);
    for (int k = 0; k < 32; ++k)
        if (kHighTable[k] == c) return static_cast<unsigned char>(0x80 + k);
    return std::nullopt;
}
}  // namespace

char32_t Windows1252_Code_Point(unsigned char byte) {
    if (byte >= 0x80 && byte < 0xA0 && kHighTable[byte - 0x80] != 0) return kHighTable[byte - 0x80];
    return byte;
}

std::optional<unsigned char> Windows1252_Byte(char32_t c) {
    if (auto b = Defined_Byte(c)) return b;
    if (c >= 0x80 && c < 0xA0 && kHighTable[c - 0x80] == 0) return static_cast<unsigned char>(c);
    return std::nullopt;
}

std::string Windows1252_To_Utf8(const std::string& text) {
    std::string out;
    out.reserve(text.size());
    for (unsigned char b : text) {
        char32_t c = b;
        if (b >= 0x80 && b < 0xA0) c = kHighTable[b - 0x80] ? kHighTable[b - 0x80] : 0xFFFD;
        Append_Utf8(out, c);
    }
    return out;
}

std::string Utf8_To_Windows1252(const std::string& text) {
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size();) {
        unsigned char b = static_cast<unsigned char>(text[i]);
        char32_t c;
        size_t len;
        if (b < 0x80) { c = b; len = 1; }
        else if ((b & 0xE0) == 0xC0) { c = b & 0x1F; len = 2; }
        else if ((b & 0xF0) == 0xE0) { c = b & 0x0F; len = 3; }
        else if ((b & 0xF8) == 0xF0) { c = b & 0x07; len = 4; }
        else { out += '?'; ++i; continue; }
        if (i + len > text.size()) { out += '?'; break; }
        bool valid = true;
        for (size_t k = 1; k < len; ++k) {
            unsigned char cb = static_cast<unsigned char>(text[i + k]);
            if ((cb & 0xC0) != 0x80) { valid = false; break; }
            c = (c << 6) | (cb & 0x3F);
        }
        if (!valid) { out += '?'; ++i; continue; }
        i += len;
        out += static_cast<char>(Defined_Byte(c).value_or('?'));
    }
    return out;
}

std::string To_Lower(std::string text) {
    for (char& c : text) c = Lower_Ascii(c);
    return text;
}

bool Equal_Ignoring_Case(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (Lower_Ascii(a[i]) != Lower_Ascii(b[i])) return false;
    return true;
}

std::string To_Upper(std::string text) {
    for (char& c : text) {
        const auto b = static_cast<unsigned char>(c);
        unsigned char u = b;
        if ((b >= 'a' && b <= 'z') || (b >= 0xE0 && b <= 0xFE && b != 0xF7)) u = static_cast<unsigned char>(b - 0x20);
        else if (b == 0x9A || b == 0x9C || b == 0x9E) u = static_cast<unsigned char>(b - 0x10);
        else if (b == 0xFF) u = 0x9F;
        c = static_cast<char>(u);
    }
    return text;
}

}  // namespace tarmaq

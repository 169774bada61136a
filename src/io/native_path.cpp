#include "io/native_path.h"

#include "io/text_encoding.h"

namespace tarmaq {

#ifdef _WIN32

namespace {

std::wstring Windows1252_To_Wide(const std::string& text) {
    std::wstring wide;
    wide.reserve(text.size());
    for (unsigned char b : text) wide += static_cast<wchar_t>(Windows1252_Code_Point(b));
    return wide;
}

std::optional<std::string> Wide_To_Windows1252(const std::wstring& wide) {
    std::string text;
    text.reserve(wide.size());
    for (wchar_t c : wide) {
        const std::optional<unsigned char> b = Windows1252_Byte(static_cast<char32_t>(c));
        if (!b) return std::nullopt;
        text += static_cast<char>(*b);
    }
    return text;
}

AnsiCodePage g_code_page{Windows1252_To_Wide, Wide_To_Windows1252};

}  // namespace

void Use_Ansi_Code_Page(const AnsiCodePage& code_page) { g_code_page = code_page; }

std::filesystem::path Native_Path(const std::string& text) { return std::filesystem::path(g_code_page.To_Wide(text)); }

std::optional<std::string> Path_Text(const std::filesystem::path& path) { return g_code_page.From_Wide(path.native()); }

std::FILE* Open_File(const std::string& path, const char* mode) {
    const std::wstring wide_mode(mode, mode + std::char_traits<char>::length(mode));
    return _wfopen(Native_Path(path).c_str(), wide_mode.c_str());
}

#else

std::filesystem::path Native_Path(const std::string& text) { return std::filesystem::path(text); }

std::optional<std::string> Path_Text(const std::filesystem::path& path) { return path.native(); }

std::FILE* Open_File(const std::string& path, const char* mode) { return std::fopen(path.c_str(), mode); }

#endif

}  // namespace tarmaq

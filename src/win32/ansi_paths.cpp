#include "win32/ansi_paths.h"

#include <windows.h>

#include "io/native_path.h"

namespace tarmaq::win32 {

namespace {

std::wstring Ansi_To_Wide(const std::string& text) {
    if (text.empty()) return {};
    const int n = MultiByteToWideChar(CP_ACP, 0, text.data(), static_cast<int>(text.size()), nullptr, 0);
    std::wstring wide(static_cast<size_t>(n > 0 ? n : 0), L'\0');
    if (n > 0) MultiByteToWideChar(CP_ACP, 0, text.data(), static_cast<int>(text.size()), wide.data(), n);
    return wide;
}

std::optional<std::string> Wide_To_Ansi(const std::wstring& wide) {
    if (wide.empty()) return std::string();
    // No best fit: a name spelt with a look-alike would open another file.
    // A UTF-8 code page takes neither that flag nor the default-character test.
    const bool utf8 = GetACP() == CP_UTF8;
    const DWORD flags = utf8 ? WC_ERR_INVALID_CHARS : WC_NO_BEST_FIT_CHARS;
    BOOL defaulted = FALSE;
    BOOL* defaulted_out = utf8 ? nullptr : &defaulted;
    const int size = static_cast<int>(wide.size());
    const int n = WideCharToMultiByte(CP_ACP, flags, wide.data(), size, nullptr, 0, nullptr, defaulted_out);
    if (n <= 0 || defaulted) return std::nullopt;
    std::string text(static_cast<size_t>(n), '\0');
    WideCharToMultiByte(CP_ACP, flags, wide.data(), size, text.data(), n, nullptr, defaulted_out);
    if (defaulted) return std::nullopt;
    return text;
}

}  // namespace

void Use_System_Ansi_Code_Page() { Use_Ansi_Code_Page({Ansi_To_Wide, Wide_To_Ansi}); }

}  // namespace tarmaq::win32

// Paths as the program holds them and as the file system takes them.
//
// The program keeps every path as bytes. On Windows they are in the system's
// ANSI code page: so the A functions of the Windows API give them (the current
// folder, the folder lists) and so the program's own files and the simulator's
// store them (the settings file's SimFolder, scenery.cfg, world_airspaces.lst).
// Elsewhere they are the bytes the file system spells names with. Every file
// function of the program reaches the file system through Native_Path, and
// every name it lists comes back through Path_Text: a path is converted once,
// here, and a name the code page cannot spell is a missing value, never an
// exception.
#pragma once

#include <cstdio>
#include <filesystem>
#include <optional>
#include <string>

namespace tarmaq {

// The file system's own path for a path text.
std::filesystem::path Native_Path(const std::string& text);
// The text of a path the file system gave (a listed name); nothing when the
// code page has no spelling for one of its characters.
std::optional<std::string> Path_Text(const std::filesystem::path& path);
// std::fopen through Native_Path; mode as fopen takes it ("rb", "r+b", "wb").
std::FILE* Open_File(const std::string& path, const char* mode);

#ifdef _WIN32
// How the ANSI code page converts. The Windows program installs the system's
// own; until then Windows-1252, the code page of the simulator's files.
struct AnsiCodePage {
    std::wstring (*To_Wide)(const std::string& text);
    // Nothing when a character has no spelling in the code page.
    std::optional<std::string> (*From_Wide)(const std::wstring& text);
};
void Use_Ansi_Code_Page(const AnsiCodePage& code_page);
#endif

}  // namespace tarmaq

// Whole-file reads and writes, as every file of the program is handled: opened,
// read or written in one piece and closed in the same call.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace tarmaq {

bool File_Exists(const std::string& path);
std::optional<std::vector<uint8_t>> Read_Whole_File(const std::string& path);
// Writes bytes from offset 0, keeping any longer tail of an existing file.
// Creates the file when it is missing.
bool Write_At_Start(const std::string& path, const std::vector<uint8_t>& bytes);
// Replaces the file's contents with bytes.
bool Write_Whole_File(const std::string& path, const std::vector<uint8_t>& bytes);
bool Delete_File(const std::string& path);

}  // namespace tarmaq

namespace tarmaq {

// The separator the running system joins paths with.
#ifdef _WIN32
inline constexpr char kPathSeparator = '\\';
#else
inline constexpr char kPathSeparator = '/';
#endif

// folder + separator + name, as the program names its own files in its folder.
inline std::string Join_Path(const std::string& folder, const std::string& name) {
    return folder + kPathSeparator + name;
}

}  // namespace tarmaq

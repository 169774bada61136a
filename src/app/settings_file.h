// The settings file tmq_config.cfg: one SettingsRecord from offset 0.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace tarmaq {

struct SettingsRecord {
    std::string Title;
    uint8_t FormatByte = 0;
    uint8_t ScanScenery = 0;
    std::string SimFolder;
    int32_t AirportCount = 0;
    int32_t AirspaceFileCount = 0;
    int32_t ShowDepartureKey = 0;
    int32_t ShowDestinationKey = 0;
    int32_t ZoomInKey = 0;
    int32_t ZoomOutKey = 0;
    int32_t PauseRefreshKey = 0;
    bool operator==(const SettingsRecord&) const = default;
};

inline constexpr const char* kSettingsFileName = "tmq_config.cfg";
inline constexpr const char* kSettingsTitle = "Tarmaq v2.0";

// The record the first-run setup writes for a confirmed simulator folder.
SettingsRecord Default_Settings(const std::string& sim_folder, uint8_t scan_scenery);

std::vector<uint8_t> Encode_Settings(const SettingsRecord& settings);

enum class SettingsReadResult {
    Ok,
    Missing,     // no such file
    Short,       // the file ends before its record does
    Unreadable,  // the file is there but cannot be opened or read
};
// What is wrong with the file, as a message goes on after its name ("ends
// before its record"); empty for Ok.
const char* Settings_Read_Result_Text(SettingsReadResult result);
// Decodes one record from the start of bytes; bytes after it are ignored.
// Short when the bytes end before the record does (settings left untouched).
SettingsReadResult Decode_Settings(const std::vector<uint8_t>& bytes, SettingsRecord& settings);

// Reads the settings file at path into settings. A file that is missing,
// cannot be read or is shorter than a full record leaves settings untouched
// and says so.
SettingsReadResult Read_Config_File(const std::string& path, SettingsRecord& settings);
// Writes settings from offset 0 without truncating the file (an older, longer
// record leaves its tail bytes), through a temporary file that replaces the
// old one only once it is whole and on disk. Creates the file when create is
// true; otherwise skips the write when the file does not exist. Returns true
// when written; a failed write leaves the old file as it was.
bool Write_Config_File(const std::string& path, const SettingsRecord& settings, bool create);

}  // namespace tarmaq

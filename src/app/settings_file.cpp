#include "app/settings_file.h"

#include "io/binary_stream.h"
#include "io/file_io.h"

namespace tarmaq {

SettingsRecord Default_Settings(const std::string& sim_folder, uint8_t scan_scenery) {
    SettingsRecord s;
    s.Title = kSettingsTitle;
    s.FormatByte = 1;
    s.ScanScenery = scan_scenery;
    s.SimFolder = sim_folder;
    s.AirportCount = 0;
    s.AirspaceFileCount = 0;
    s.ShowDepartureKey = 49;    // "1"
    s.ShowDestinationKey = 50;  // "2"
    s.ZoomInKey = 107;          // keypad add
    s.ZoomOutKey = 109;         // keypad subtract
    s.PauseRefreshKey = 65;     // "A"
    return s;
}

std::vector<uint8_t> Encode_Settings(const SettingsRecord& settings) {
    ByteWriter w;
    w.Text(settings.Title);
    w.U8(settings.FormatByte);
    w.U8(settings.ScanScenery);
    w.Text(settings.SimFolder);
    w.I32(settings.AirportCount);
    w.I32(settings.AirspaceFileCount);
    w.I32(settings.ShowDepartureKey);
    w.I32(settings.ShowDestinationKey);
    w.I32(settings.ZoomInKey);
    w.I32(settings.ZoomOutKey);
    w.I32(settings.PauseRefreshKey);
    return std::move(w.Bytes);
}

SettingsReadResult Decode_Settings(const std::vector<uint8_t>& bytes, SettingsRecord& settings) {
    // Decode into a scratch record so that a cut-off file changes nothing.
    ByteReader r(bytes);
    SettingsRecord s;
    s.Title = r.Text();
    s.FormatByte = r.U8();
    s.ScanScenery = r.U8();
    s.SimFolder = r.Text();
    s.AirportCount = r.I32();
    s.AirspaceFileCount = r.I32();
    s.ShowDepartureKey = r.I32();
    s.ShowDestinationKey = r.I32();
    s.ZoomInKey = r.I32();
    s.ZoomOutKey = r.I32();
    s.PauseRefreshKey = r.I32();
    if (r.Failed) return SettingsReadResult::Short;
    settings = std::move(s);
    return SettingsReadResult::Ok;
}

const char* Settings_Read_Result_Text(SettingsReadResult result) {
    switch (result) {
        case SettingsReadResult::Ok: return "";
        case SettingsReadResult::Missing: return "is missing";
        case SettingsReadResult::Short: return "ends before its record";
        case SettingsReadResult::Unreadable: return "cannot be opened or read";
    }
    return "cannot be read";
}

SettingsReadResult Read_Config_File(const std::string& path, SettingsRecord& settings) {
    auto bytes = Read_Whole_File(path);
    if (!bytes) return File_Exists(path) ? SettingsReadResult::Unreadable : SettingsReadResult::Missing;
    return Decode_Settings(*bytes, settings);
}

bool Write_Config_File(const std::string& path, const SettingsRecord& settings, bool create) {
    if (!create && !File_Exists(path)) return false;
    return Write_At_Start(path, Encode_Settings(settings));
}

}  // namespace tarmaq

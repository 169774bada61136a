// The simulator's scenery configuration scenery.cfg: one SceneryArea per
// "[Area.nnn]" section, and the resolution of each area's folder.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace tarmaq {

// One scenery area: the values of the keys of the same names in its section,
// trimmed, letters as written. Local ends up as the area's lower-case folder,
// or empty when it has none (Resolve_Scenery_Paths).
struct SceneryArea {
    std::string Title;
    std::string Texture_ID;
    std::string Active;
    std::string Layer;
    std::string Required;
    std::string Remote;
    std::string Local;
    bool operator==(const SceneryArea&) const = default;
};

enum class SceneryCfgResult {
    Ok,
    Missing,       // the file does not exist or cannot be read; no area added
    TooManyAreas,  // the areas beyond the 32767 a 16-bit count holds were left out
};
const char* Scenery_Cfg_Result_Text(SceneryCfgResult result);

// Appends one area per area section of text to areas (which keeps one empty
// spare element after count), in file order. Lines end with CR LF, CR or LF.
// A line is a section header when, trimmed, it starts with "[" and its first
// "]" is its last character; a section runs to the next header of any kind.
SceneryCfgResult Parse_Scenery_Cfg(std::string_view text, std::vector<SceneryArea>& areas, int16_t& count);

// Reads the file at path (found ignoring case, see Resolve_Path) and parses it.
// A missing or unreadable file leaves areas and count untouched.
SceneryCfgResult Read_Scenery_Cfg(const std::string& path, std::vector<SceneryArea>& areas, int16_t& count);

// The value of key in one section's text: the rest of the first line that
// starts (after blanks) with key and "=", the key in any case, trimmed. A line
// with blanks between the key and "=" does not count. Empty when absent.
std::string Get_Cfg_Value(std::string_view block, std::string_view key);

// The two questions the resolution of the areas' folders asks of the disk.
struct SceneryPathChecks {
    std::function<bool(const std::string&)> Path_Exists;
    std::function<bool(const std::string&)> Folder_Exists;
};
// Path_Exists and Folder_Exists of io/path_resolver.h.
SceneryPathChecks Disk_Path_Checks();

// Rewrites Local of areas 0 .. count - 1 into the existing lower-case folder
// that holds the area's scenery files, or empty. drives is the machine's drive
// list as a drive list control shows it ("c: [system]"); Root_Drive_List() on
// a system with a single root. A relative Local is taken relative to the
// current folder, then to sim_folder.
void Resolve_Scenery_Paths(std::vector<SceneryArea>& areas, int16_t count, const std::string& sim_folder,
                           const std::vector<std::string>& drives,
                           const SceneryPathChecks& checks = Disk_Path_Checks());

// The drive list of a system with one root folder: "/" alone, which names no
// volume and so changes no Local.
std::vector<std::string> Root_Drive_List();

}  // namespace tarmaq

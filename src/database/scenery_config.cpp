#include "database/scenery_config.h"

#include <algorithm>
#include <limits>

#include "io/path_resolver.h"
#include "io/text_encoding.h"

namespace tarmaq {

namespace {

bool Is_Blank(char c) { return c == ' ' || c == '\t'; }

std::string_view Trim(std::string_view text) {
    while (!text.empty() && Is_Blank(text.front())) text.remove_prefix(1);
    while (!text.empty() && Is_Blank(text.back())) text.remove_suffix(1);
    return text;
}

bool Is_Section_Header(std::string_view line) {
    std::string_view t = Trim(line);
    return !t.empty() && t.front() == '[' && t.find(']') == t.size() - 1;
}

bool Ends_With(std::string_view text, std::string_view tail) {
    return text.size() >= tail.size() && text.substr(text.size() - tail.size()) == tail;
}

std::string Replace_All(std::string text, std::string_view from, std::string_view to) {
    if (from.empty()) return text;
    for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
    return text;
}

// Splits text into lines at CR LF, CR or LF; a break at the very end opens no
// further line.
std::vector<std::string_view> Split_Lines(std::string_view text) {
    std::vector<std::string_view> lines;
    size_t start = 0;
    while (start < text.size()) {
        size_t end = text.find_first_of("\r\n", start);
        if (end == std::string_view::npos) {
            lines.push_back(text.substr(start));
            break;
        }
        lines.push_back(text.substr(start, end - start));
        start = end + ((text[end] == '\r' && end + 1 < text.size() && text[end + 1] == '\n') ? 2 : 1);
    }
    return lines;
}

}  // namespace

const char* Scenery_Cfg_Result_Text(SceneryCfgResult result) {
    switch (result) {
        case SceneryCfgResult::Ok: return "scenery.cfg read";
        case SceneryCfgResult::Missing: return "scenery.cfg is missing or cannot be read";
        case SceneryCfgResult::TooManyAreas: return "scenery.cfg has more than 32767 areas; the rest were left out";
    }
    return "";
}

std::string Get_Cfg_Value(std::string_view block, std::string_view key) {
    for (std::string_view line : Split_Lines(block)) {
        while (!line.empty() && Is_Blank(line.front())) line.remove_prefix(1);
        if (line.size() <= key.size() || line[key.size()] != '=' ||
            !Equal_Ignoring_Case(line.substr(0, key.size()), key))
            continue;
        return std::string(Trim(line.substr(key.size() + 1)));
    }
    return {};
}

SceneryCfgResult Parse_Scenery_Cfg(std::string_view text, std::vector<SceneryArea>& areas, int16_t& count) {
    // The file as one text, lines joined by CR LF from the first non-empty line
    // on, and where each section header starts in it. Blocks are cut at the
    // header lines themselves, so a header repeated, or a header's text inside
    // a value, cannot shift a section.
    std::vector<std::string_view> lines = Split_Lines(text);
    size_t first = 0;
    while (first < lines.size() && lines[first].empty()) ++first;
    std::string joined;
    joined.reserve(text.size() + lines.size());
    struct Header {
        size_t Start;
        bool IsArea;
    };
    std::vector<Header> headers;
    for (size_t i = first; i < lines.size(); ++i) {
        if (i > first) joined += "\r\n";
        if (Is_Section_Header(lines[i]))
            headers.push_back({joined.size(), To_Lower(std::string(lines[i])).find("[area.") != std::string::npos});
        joined += lines[i];
    }

    static constexpr const char* kKeys[] = {"Title", "Texture_ID", "Active", "Layer", "Required", "Remote", "Local"};
    if (count < 0) count = 0;
    for (size_t h = 0; h < headers.size(); ++h) {
        if (!headers[h].IsArea) continue;
        if (count == std::numeric_limits<int16_t>::max()) return SceneryCfgResult::TooManyAreas;
        size_t end = h + 1 < headers.size() ? headers[h + 1].Start : joined.size();
        std::string_view block = std::string_view(joined).substr(headers[h].Start, end - headers[h].Start);
        ++count;
        areas.resize(static_cast<size_t>(count) + 1);
        SceneryArea& area = areas[static_cast<size_t>(count) - 1];
        std::string* fields[] = {&area.Title,    &area.Texture_ID, &area.Active, &area.Layer,
                                 &area.Required, &area.Remote,     &area.Local};
        for (size_t k = 0; k < std::size(kKeys); ++k) *fields[k] = Get_Cfg_Value(block, kKeys[k]);
    }
    return SceneryCfgResult::Ok;
}

SceneryCfgResult Read_Scenery_Cfg(const std::string& path, std::vector<SceneryArea>& areas, int16_t& count) {
    auto bytes = Read_Resolved_File(path);
    if (!bytes) return SceneryCfgResult::Missing;
    return Parse_Scenery_Cfg(std::string_view(reinterpret_cast<const char*>(bytes->data()), bytes->size()), areas,
                             count);
}

SceneryPathChecks Disk_Path_Checks() { return {Path_Exists, Folder_Exists}; }

void Resolve_Scenery_Paths(std::vector<SceneryArea>& areas, int16_t count, const std::string& sim_folder,
                           const std::vector<std::string>& drives, const SceneryPathChecks& checks) {
    size_t n = std::min(static_cast<size_t>(std::max<int16_t>(count, 0)), areas.size());
    for (size_t i = 0; i < n; ++i) {
        std::string& local = areas[i].Local;
        if (local.empty()) continue;
        local = std::string(Trim(local));
        std::replace(local.begin(), local.end(), '/', '\\');
        std::string lower = To_Lower(local);
        if (!Ends_With(lower, "\\scenery") && lower != "scenery") local += "\\scenery";
        for (const std::string& drive : drives) {
            // A drive list entry names its volume from the fourth character on;
            // a Local that names the volume gets the drive letter instead.
            std::string volume = drive.size() > 3 ? To_Lower(drive.substr(3)) : std::string();
            if (volume.empty()) continue;
            lower = To_Lower(local);
            if (lower.find(volume) != std::string::npos) local = Replace_All(lower, volume, drive.substr(0, 2));
        }
        if (!checks.Path_Exists(local)) local = To_Lower(sim_folder + "\\" + local);
        local = To_Lower(local);
        if (!checks.Folder_Exists(local)) local.clear();
    }
}

std::vector<std::string> Root_Drive_List() { return {"/"}; }

}  // namespace tarmaq

// The Extras the pilot turns on in the chart window's Extras menu, kept in
// tmq_extras.cfg in the app folder: a small text file, one "Name=Value" a
// line. Every item is off unless its line says "1". Lines this version does
// not know (another version's items, a pilot's note) are kept as they were
// when the file is written again.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tarmaq {

inline constexpr const char* kExtrasFileName = "tmq_extras.cfg";

// The names the items are kept under.
inline constexpr const char* kExtrasReconnect = "ReconnectToFS2002";
inline constexpr const char* kExtrasWindowPlace = "RememberChartWindowPlace";
inline constexpr const char* kExtrasDeclutter = "DeclutterLabels";

class ExtrasSettings {
public:
    // A text that is not a small text file (a NUL byte, or larger than any
    // settings file could be) is damaged: every item off, nothing kept.
    static ExtrasSettings Parse(std::string_view text);
    // The file's text: every line kept, in order, ending in CR LF.
    std::string Text() const;

    bool Is_On(std::string_view name) const;
    void Set(std::string_view name, bool on);
    // The value of the first line of that name, for items that keep more
    // than on or off (a window's place).
    std::optional<std::string> Value(std::string_view name) const;
    void Set_Value(std::string_view name, std::string_view value);

    bool operator==(const ExtrasSettings&) const = default;

private:
    // Each line: a name and its value, or (Name empty) a line without '='
    // kept as it was.
    struct Line {
        std::string Name, Value, Raw;
        bool operator==(const Line&) const = default;
    };
    std::vector<Line> lines_;
};

// Reads app_folder's tmq_extras.cfg. A missing, unreadable or damaged file
// means every item off, and nothing is said.
ExtrasSettings Load_Extras(const std::string& app_folder);
// Writes the file whole through a temporary file beside it, then renames it
// over the old one. False when that failed; the old file is then unchanged.
bool Save_Extras(const std::string& app_folder, const ExtrasSettings& extras);

}  // namespace tarmaq

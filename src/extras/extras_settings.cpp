#include "extras/extras_settings.h"

#include <cstdint>

#include "io/file_io.h"

namespace tarmaq {

namespace {
// Far beyond a file of a few items; a larger one is not this file.
constexpr size_t kMaxExtrasFileBytes = 64 * 1024;
}  // namespace

ExtrasSettings ExtrasSettings::Parse(std::string_view text) {
    ExtrasSettings extras;
    if (text.size() > kMaxExtrasFileBytes || text.find('\0') != std::string_view::npos) return extras;
    size_t start = 0;
    while (start < text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string_view::npos) end = text.size();
        std::string_view raw = text.substr(start, end - start);
        start = end + 1;
        if (!raw.empty() && raw.back() == '\r') raw.remove_suffix(1);
        Line line;
        const size_t eq = raw.find('=');
        if (eq != std::string_view::npos && eq > 0) {
            line.Name = std::string(raw.substr(0, eq));
            line.Value = std::string(raw.substr(eq + 1));
        } else {
            line.Raw = std::string(raw);
        }
        extras.lines_.push_back(std::move(line));
    }
    return extras;
}

std::string ExtrasSettings::Text() const {
    std::string text;
    for (const Line& line : lines_) text += (line.Name.empty() ? line.Raw : line.Name + "=" + line.Value) + "\r\n";
    return text;
}

std::optional<std::string> ExtrasSettings::Value(std::string_view name) const {
    for (const Line& line : lines_)
        if (!line.Name.empty() && line.Name == name) return line.Value;
    return std::nullopt;
}

bool ExtrasSettings::Is_On(std::string_view name) const { return Value(name) == "1"; }

void ExtrasSettings::Set(std::string_view name, bool on) { Set_Value(name, on ? "1" : "0"); }

void ExtrasSettings::Set_Value(std::string_view name, std::string_view value) {
    for (Line& line : lines_)
        if (!line.Name.empty() && line.Name == name) {
            line.Value = std::string(value);
            return;
        }
    lines_.push_back(Line{std::string(name), std::string(value), {}});
}

ExtrasSettings Load_Extras(const std::string& app_folder) {
    const auto bytes = Read_Whole_File(Join_Path(app_folder, kExtrasFileName));
    if (!bytes) return {};
    return ExtrasSettings::Parse(std::string_view(reinterpret_cast<const char*>(bytes->data()), bytes->size()));
}

bool Save_Extras(const std::string& app_folder, const ExtrasSettings& extras) {
    const std::string text = extras.Text();
    return Replace_File(Join_Path(app_folder, kExtrasFileName), std::vector<uint8_t>(text.begin(), text.end()));
}

}  // namespace tarmaq

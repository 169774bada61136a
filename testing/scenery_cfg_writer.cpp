#include "testing/scenery_cfg_writer.h"

#include <cstdio>

namespace tarmaq::testing {

std::vector<std::string> General_Section() {
    return {"[General]", "Title=FS2002 World Scenery", "Description=FS2002 Scenery Data", "Clean_on_Exit=TRUE", ""};
}

std::vector<std::string> Area_Section(int number, const std::string& title, const std::string& local) {
    char header[32];
    std::snprintf(header, sizeof header, "[Area.%03d]", number);
    return {header,
            "Title=" + title,
            "Texture_ID=" + std::to_string(number),
            "Remote=",
            "Local=" + local,
            "Layer=" + std::to_string(number),
            "Active=TRUE",
            "Required=FALSE",
            ""};
}

std::string Cfg_Text(const std::vector<std::vector<std::string>>& sections, const std::string& line_break) {
    std::string text;
    for (const auto& section : sections)
        for (const auto& line : section) text += line + line_break;
    return text;
}

}  // namespace tarmaq::testing

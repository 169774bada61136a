#include "keys/settings_key_codes.h"

#include "keys/key_assignment.h"
#include "keys/key_names.h"

namespace tarmaq {

std::string Replace_Invalid_Key_Codes(SettingsRecord& settings) {
    const SettingsRecord defaults = Default_Settings(settings.SimFolder, settings.ScanScenery);
    std::string replaced;
    for (const KeyAssignmentItem& item : kKeyAssignmentItems) {
        int32_t& code = settings.*item.Field;
        if (code >= 0 && code <= 255) continue;
        code = defaults.*item.Field;
        // The list text without its "   Assigned Key: " tail names the command.
        std::string command = item.ListText;
        command = command.substr(0, command.find("   "));
        replaced += (replaced.empty() ? "" : ", ") + command + " " + Key_Name(code);
    }
    if (replaced.empty()) return replaced;
    return std::string("The settings file ") + kSettingsFileName +
           " holds key codes outside 0-255, which no key has. These commands are back on their default keys: " + replaced + ".";
}

}  // namespace tarmaq

#include "keys/key_polling.h"

#include <algorithm>

namespace tarmaq {

void Scan_Pressed_Keys(KeyState& keys, std::span<const int32_t> codes,
                       const std::function<void(int32_t)>& pressed) {
    for (const int32_t code : codes) {
        if (Key_Pressed(keys.Get_Async_Key_State(code))) pressed(code);
    }
}

std::vector<int32_t> Assigned_Key_Codes(const SettingsRecord& settings) {
    std::vector<int32_t> codes;
    for (const int32_t code : {settings.ShowDepartureKey, settings.ShowDestinationKey, settings.ZoomInKey,
                               settings.ZoomOutKey, settings.PauseRefreshKey}) {
        if (code >= 0 && code <= 255) codes.push_back(code);
    }
    std::sort(codes.begin(), codes.end());
    codes.erase(std::unique(codes.begin(), codes.end()), codes.end());
    return codes;
}

ShortcutCommand Shortcut_For_Key(const SettingsRecord& settings, int32_t code) {
    if (code == settings.ShowDepartureKey) return ShortcutCommand::ShowDeparture;
    if (code == settings.ShowDestinationKey) return ShortcutCommand::ShowDestination;
    if (code == settings.ZoomInKey) return ShortcutCommand::ZoomIn;
    if (code == settings.ZoomOutKey) return ShortcutCommand::ZoomOut;
    if (code == settings.PauseRefreshKey) return ShortcutCommand::PauseRefresh;
    return ShortcutCommand::None;
}

int KeyPress_Checker_Tick(KeyState& keys, const SettingsRecord& settings, ShortcutTarget& chart) {
    int started = 0;
    // Each code once, ascending: a pressed key starts the first command whose
    // key it is, and several start in ascending code order, as a scan of
    // every code would have them.
    Scan_Pressed_Keys(keys, Assigned_Key_Codes(settings), [&](int32_t code) {
        const ShortcutCommand command = Shortcut_For_Key(settings, code);
        if (command == ShortcutCommand::None) return;
        if (command != ShortcutCommand::PauseRefresh && !chart.Chart_Refresher_Enabled()) return;
        chart.Start_Shortcut(command);
        ++started;
    });
    return started;
}

}  // namespace tarmaq

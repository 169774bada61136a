#include "keys/key_polling.h"

namespace tarmaq {

void Scan_Pressed_Keys(KeyState& keys, const std::function<void(int32_t)>& pressed) {
    for (int32_t code = 0; code <= 255; ++code) {
        if (Key_Pressed(keys.Get_Async_Key_State(code))) pressed(code);
    }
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
    Scan_Pressed_Keys(keys, [&](int32_t code) {
        const ShortcutCommand command = Shortcut_For_Key(settings, code);
        if (command == ShortcutCommand::None) return;
        if (command != ShortcutCommand::PauseRefresh && !chart.Chart_Refresher_Enabled()) return;
        chart.Start_Shortcut(command);
        ++started;
    });
    return started;
}

}  // namespace tarmaq

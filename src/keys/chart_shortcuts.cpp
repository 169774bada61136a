#include "keys/chart_shortcuts.h"

#include "chart/chart_window.h"

namespace tarmaq {

bool ChartShortcuts::Chart_Refresher_Enabled() const { return chart_.Timer_Enabled(ChartTimer::Chart_Refresher); }

void ChartShortcuts::Start_Shortcut(ShortcutCommand command) {
    switch (command) {
    case ShortcutCommand::ShowDeparture: chart_.dp_airpt_chrt_Click(); break;
    case ShortcutCommand::ShowDestination: chart_.dst_airpt_chrt_Click(); break;
    case ShortcutCommand::ZoomIn: chart_.Command2_Click(); break;
    case ShortcutCommand::ZoomOut: chart_.Command4_Click(); break;
    case ShortcutCommand::PauseRefresh: chart_.p_r_refresh_Click(); break;
    case ShortcutCommand::None: break;
    }
}

void Attach_Key_Polling(ChartWindow& chart, KeyState& keys, const SettingsRecord& settings) {
    chart.Set_Key_Poll([&chart, &keys, &settings] {
        ChartShortcuts target(chart);
        KeyPress_Checker_Tick(keys, settings, target);
    });
}

}  // namespace tarmaq

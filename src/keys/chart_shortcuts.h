// The keyboard shortcuts wired to the chart window: its KeyPress_Checker timer
// polls the keys and each assigned key starts the window's own handler.
#pragma once

#include "app/settings_file.h"
#include "keys/key_polling.h"

namespace tarmaq {

class ChartWindow;

// The chart window as the key polling drives it.
class ChartShortcuts final : public ShortcutTarget {
public:
    explicit ChartShortcuts(ChartWindow& chart) : chart_(chart) {}
    bool Chart_Refresher_Enabled() const override;
    void Start_Shortcut(ShortcutCommand command) override;

private:
    ChartWindow& chart_;
};

// Makes every KeyPress_Checker tick of the chart poll keys against settings,
// the live assignment (read at each tick, so a new assignment applies at once).
// keys and settings must outlive the chart window.
void Attach_Key_Polling(ChartWindow& chart, KeyState& keys, const SettingsRecord& settings);

}  // namespace tarmaq

// Global keyboard shortcuts: the chart window asks for the state of its
// assigned key codes on a fast timer, so its five keys work while the
// simulator has the keyboard focus.
#pragma once

#include <cstdint>
#include <functional>
#include <span>
#include <vector>

#include "app/settings_file.h"

namespace tarmaq {

// The system's global key state, as GetAsyncKeyState reports it: bit 15 when
// the key is down now, bit 0 when it was pressed since the previous query by
// any caller.
class KeyState {
public:
    virtual ~KeyState() = default;
    virtual int16_t Get_Async_Key_State(int code) = 0;
};

inline constexpr int16_t kKeyPressedState = static_cast<int16_t>(0x8001);

// Down and newly pressed, with no other bit: exactly 0x8001. A key held down
// since an earlier query (0x8000) or a tap already released (0x0001) does not
// count.
constexpr bool Key_Pressed(int16_t state) { return state == kKeyPressedState; }

// Queries codes, in the order given, and calls pressed(code) for each pressed
// key right after its query. Every query takes the key's pressed-since bit
// from every other program too, so only codes the caller can act on are asked.
void Scan_Pressed_Keys(KeyState& keys, std::span<const int32_t> codes,
                       const std::function<void(int32_t)>& pressed);

// The distinct key codes of the five shortcut fields, ascending; a code
// outside 0 to 255 (a damaged settings file) is left out, as no key has it.
std::vector<int32_t> Assigned_Key_Codes(const SettingsRecord& settings);

enum class ShortcutCommand { None, ShowDeparture, ShowDestination, ZoomIn, ZoomOut, PauseRefresh };

// The command a key starts: the first whose key it is, in the order departure,
// destination, zoom in, zoom out, pause/resume (one key may be on several).
ShortcutCommand Shortcut_For_Key(const SettingsRecord& settings, int32_t code);

// The chart window as the shortcuts drive it.
class ShortcutTarget {
public:
    virtual ~ShortcutTarget() = default;
    // The chart's live state; off while refreshing is paused or the window is
    // minimised.
    virtual bool Chart_Refresher_Enabled() const = 0;
    // Runs the chart window's own handler of the command: dp_airpt_chrt_Click,
    // dst_airpt_chrt_Click, Command2_Click, Command4_Click or p_r_refresh_Click.
    virtual void Start_Shortcut(ShortcutCommand command) = 0;
};

// One KeyPress_Checker tick: asks only the assigned codes. Several keys pressed in one tick start their
// commands in ascending code order. Like the buttons and menu items they stand
// for, the chart switches and the zooms act only while Chart_Refresher is
// enabled, judged at the moment each one would start (a pause key earlier in
// the same tick stops them), so only the pause key works while refreshing is
// paused. Returns the number of commands started.
int KeyPress_Checker_Tick(KeyState& keys, const SettingsRecord& settings, ShortcutTarget& chart);

}  // namespace tarmaq

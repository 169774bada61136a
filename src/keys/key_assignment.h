// The key assignment windows: Form7 "Keyboard assigments" lists the five
// shortcut commands with their keys, and Form8 "Change key assigment" waits
// for the new key of the command double-clicked there. While Form8 is open
// Form7 is disabled, so the two behave as one modal sequence although neither
// is shown modally. Edits go to PendingSettings and reach Settings and the
// settings file only through Form7's Ok.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "app/message_box.h"
#include "app/settings_file.h"
#include "app/small_window_view.h"
#include "chart/chart_timers.h"
#include "database/database_commit.h"
#include "keys/key_polling.h"

namespace tarmaq {

struct AppState;

// One line of Form7's list: the command's text and its key field.
struct KeyAssignmentItem {
    const char* ListText;
    int32_t SettingsRecord::*Field;
};

// In the list's order: destination, departure, zoom in, zoom out, pause/resume.
inline constexpr KeyAssignmentItem kKeyAssignmentItems[5] = {
    {"Show Destination Airport   Assigned Key: ", &SettingsRecord::ShowDestinationKey},
    {"Show Departure Airport   Assigned Key: ", &SettingsRecord::ShowDepartureKey},
    {"Zoom in   Assigned Key: ", &SettingsRecord::ZoomInKey},
    {"Zoom out   Assigned Key: ", &SettingsRecord::ZoomOutKey},
    {"Pause/Resume Current Chart's Refreshing   Assigned Key: ", &SettingsRecord::PauseRefreshKey},
};

// The five list texts for settings, each the command's text and its key's name.
std::vector<std::string> Key_Assignment_List(const SettingsRecord& settings);
// The item whose current text is text, trying them in list order; null if none.
const KeyAssignmentItem* Key_Assignment_For_Text(const SettingsRecord& settings, const std::string& text);

inline constexpr const char* kKeyAssignmentCaption = "Keyboard assigments";
inline constexpr const char* kKeyAssignmentLabel =
    "Select and double click the event, in the following list, if you want to change it's current key assigment.";
inline constexpr const char* kKeyAssignmentFrame = "Events and assigments list";
inline constexpr const char* kKeyCaptureCaption = "Change key assigment";
inline constexpr const char* kKeyCaptureLabel =
    "Press the new key that you want to assign to the current selected event.";
inline constexpr const char* kKeyCaptureKeyLabel = "New Key:";

// Writes settings over the existing settings file at path (never creating
// it); true when written.
using SettingsSaver = std::function<bool(const std::string& path, const SettingsRecord& settings)>;
// The saver the program uses.
inline bool Save_Existing_Settings_File(const std::string& path, const SettingsRecord& settings) {
    return Write_Settings_File(path, settings, /*create=*/false);
}

class KeyAssignmentView : public SmallWindowView {
public:
    // Clears List1 and adds the items in order (no item selected afterwards).
    virtual void Set_List_Items(const std::vector<std::string>& items) = 0;
    // Enables or disables Form7 itself, List1, Command1 and Command2.
    virtual void Set_Controls_Enabled(bool enabled) = 0;
    // Shows Form8 without making it modal.
    virtual void Show_Capture_Window() = 0;
    virtual void Message_Box(const std::string& text, MessageIcon icon) = 0;
};

// Form7.
class KeyAssignmentWindow {
public:
    // save: Save_Existing_Settings_File in the program.
    KeyAssignmentWindow(AppState& app, KeyAssignmentView& view, ChartTimers& chart_timers, SettingsSaver save);

    // Stops the chart window's timers and shows the window, loading it when it
    // is not open yet: PendingSettings := Settings and the list filled.
    void Open();
    // selected_index: List1's selected item, -1 when none.
    void List1_DblClick(int selected_index);
    void Command1_Click();  // Ok
    void Command2_Click();  // Cancel
    // Any closing of the window; starts the chart window's timers.
    void Form_Unload();

    // Form8's side of the sequence: store the captured key for the item
    // double-clicked and show the list again.
    void Assign_Selected_Key(int32_t code);
    // Form8 has closed, in whatever way.
    void Capture_Closed();

    bool Is_Open() const { return window_.Is_Open(); }
    bool Controls_Enabled() const { return controls_enabled_; }
    const std::vector<std::string>& List_Items() const { return items_; }

private:
    void Fill_List();
    void Set_Controls_Enabled(bool enabled);

    AppState& app_;
    KeyAssignmentView& view_;
    ChartPausingWindow window_;
    SettingsSaver save_;
    std::vector<std::string> items_;
    std::string selected_text_;
    bool controls_enabled_ = true;
};

// The chart window's menu item "Keyboard Assigments".
inline void kb_assign1_Click(KeyAssignmentWindow& form7) { form7.Open(); }

class KeyCaptureView : public SmallWindowView {
public:
    virtual void Set_Key_Text(const std::string& text) = 0;  // Text1
    virtual void Enable_Get_New_Key(bool enabled) = 0;       // the 1 ms timer
};

// Form8. Its key box shows only what the capture puts there.
class KeyCaptureWindow {
public:
    // boxes: the program's message boxes; keys meant for them never count.
    KeyCaptureWindow(KeyCaptureView& view, KeyState& keys, KeyAssignmentWindow& form7, const MessageBoxWatch& boxes);

    // Shows and loads the window, topmost at the top-left corner: nothing
    // captured, Get_New_Key running. Only keys pressed after it opened count,
    // here and after Try Again.
    void Open();
    // Every key pressed since the last look, above code 4 (mouse buttons and
    // cancel never count, so clicking the buttons keeps the capture), replaces
    // the capture; the highest code of one tick wins. A message box's modal
    // loop runs this tick too: while a box is open, and at the first tick
    // after one closed, the keys pressed are the box's and are dropped.
    void Get_New_Key_Tick();
    void Command1_Click();  // Ok
    void Command2_Click();  // Try Again
    void Command3_Click();  // Cancel
    // Any closing of the window: Form7 becomes usable again.
    void Form_Unload();

    bool Is_Open() const { return open_; }
    int32_t Captured_Key() const { return captured_key_; }
    const std::string& Key_Text() const { return text1_; }

private:
    // Reads the key state once, so that keys pressed until now do not count.
    void Drop_Pressed_Keys();
    void Set_Key_Text(const std::string& text);
    void Close(bool close_window);

    KeyCaptureView& view_;
    KeyState& keys_;
    KeyAssignmentWindow& form7_;
    const MessageBoxWatch& boxes_;
    unsigned long boxes_closed_ = 0;  // as at the last look at the keys
    bool open_ = false;
    int32_t captured_key_ = 0;  // CapturedKey
    std::string text1_;
};

}  // namespace tarmaq

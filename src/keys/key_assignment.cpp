#include "keys/key_assignment.h"

#include "app/app_state.h"
#include "io/file_io.h"
#include "keys/key_names.h"

namespace tarmaq {
namespace {

std::string Item_Text(const KeyAssignmentItem& item, const SettingsRecord& settings) {
    return item.ListText + Key_Name(settings.*item.Field);
}

// Any key may be captured but the mouse buttons and cancel (codes 1 to 4), so
// these are the codes asked, and only while the window is open.
const std::vector<int32_t>& Capturable_Codes() {
    static const std::vector<int32_t> codes = [] {
        std::vector<int32_t> c;
        for (int32_t code = 5; code <= 255; ++code) c.push_back(code);
        return c;
    }();
    return codes;
}

}  // namespace

std::vector<std::string> Key_Assignment_List(const SettingsRecord& settings) {
    std::vector<std::string> items;
    for (const KeyAssignmentItem& item : kKeyAssignmentItems) items.push_back(Item_Text(item, settings));
    return items;
}

const KeyAssignmentItem* Key_Assignment_For_Text(const SettingsRecord& settings, const std::string& text) {
    for (const KeyAssignmentItem& item : kKeyAssignmentItems) {
        if (Item_Text(item, settings) == text) return &item;
    }
    return nullptr;
}

KeyAssignmentWindow::KeyAssignmentWindow(AppState& app, KeyAssignmentView& view, ChartTimers& chart_timers,
                                         SettingsSaver save)
    : app_(app), view_(view), window_(chart_timers), save_(std::move(save)) {}

void KeyAssignmentWindow::Open() {
    const bool load = window_.Open();
    view_.Show_Window();
    if (!load) return;
    view_.Place_Topmost_Top_Left();
    app_.PendingSettings = app_.Settings;
    selected_text_.clear();
    Set_Controls_Enabled(true);
    Fill_List();
}

void KeyAssignmentWindow::Fill_List() {
    items_ = Key_Assignment_List(app_.PendingSettings);
    view_.Set_List_Items(items_);
}

void KeyAssignmentWindow::Set_Controls_Enabled(bool enabled) {
    controls_enabled_ = enabled;
    view_.Set_Controls_Enabled(enabled);
}

void KeyAssignmentWindow::List1_DblClick(int selected_index) {
    // A disabled list takes no clicks; the check keeps a stray event from
    // opening a second capture.
    if (!window_.Is_Open() || !controls_enabled_) return;
    if (selected_index < 0 || selected_index >= static_cast<int>(items_.size())) return;
    selected_text_ = items_[selected_index];
    Set_Controls_Enabled(false);
    if (Key_Assignment_For_Text(app_.PendingSettings, selected_text_) != nullptr) view_.Show_Capture_Window();
}

void KeyAssignmentWindow::Assign_Selected_Key(int32_t code) {
    if (const KeyAssignmentItem* item = Key_Assignment_For_Text(app_.PendingSettings, selected_text_)) {
        app_.PendingSettings.*item->Field = code;
    }
    Fill_List();
}

void KeyAssignmentWindow::Capture_Closed() {
    if (window_.Is_Open()) Set_Controls_Enabled(true);
}

void KeyAssignmentWindow::Command1_Click() {
    if (!window_.Is_Open() || !controls_enabled_) return;
    const std::string path = Join_Path(app_.AppFolder, kSettingsFileName);
    // Without the settings file the edits are dropped: the live keys always
    // match the file the next start reads.
    if (File_Exists(path)) {
        app_.Settings = app_.PendingSettings;
        if (!save_(path, app_.Settings)) {
            // The system's reason, when the write said one for this file.
            const WriteFailure& failure = Last_Write_Failure();
            const std::string why = failure.File == path && !failure.Reason.empty() ? " (" + failure.Reason + ")" : "";
            view_.Message_Box("The key assignments could not be written to " + path + why +
                                  ". They apply until the program ends.",
                              MessageIcon::Exclamation);
        }
    }
    window_.Close([this] { view_.Close_Window(); });
}

void KeyAssignmentWindow::Command2_Click() {
    if (!window_.Is_Open() || !controls_enabled_) return;
    window_.Close([this] { view_.Close_Window(); });
}

void KeyAssignmentWindow::Form_Unload() { window_.Close(); }

KeyCaptureWindow::KeyCaptureWindow(KeyCaptureView& view, KeyState& keys, KeyAssignmentWindow& form7,
                                   const MessageBoxWatch& boxes)
    : view_(view), keys_(keys), form7_(form7), boxes_(boxes) {}

void KeyCaptureWindow::Open() {
    view_.Show_Window();
    if (open_) return;
    open_ = true;
    view_.Place_Topmost_Top_Left();
    // The Enter that opened the capture from the list is still down.
    Drop_Pressed_Keys();
    captured_key_ = 0;
    Set_Key_Text("");
    view_.Enable_Get_New_Key(true);
}

void KeyCaptureWindow::Drop_Pressed_Keys() {
    Scan_Pressed_Keys(keys_, Capturable_Codes(), [](int32_t) {});
    boxes_closed_ = boxes_.Closed_Boxes();
}

void KeyCaptureWindow::Set_Key_Text(const std::string& text) {
    text1_ = text;
    view_.Set_Key_Text(text);
}

void KeyCaptureWindow::Get_New_Key_Tick() {
    if (!open_) return;
    // The Enter or Space that answers a box is pressed while it shows and
    // may still read as pressed once it has gone.
    if (boxes_.Open_Boxes() > 0 || boxes_.Closed_Boxes() != boxes_closed_) {
        Drop_Pressed_Keys();
        return;
    }
    int32_t newest = 0;
    Scan_Pressed_Keys(keys_, Capturable_Codes(), [&](int32_t code) { newest = code; });
    if (newest == 0) return;
    captured_key_ = newest;
    Set_Key_Text(Key_Name(newest));
}

void KeyCaptureWindow::Command1_Click() {
    if (!open_ || text1_.empty() || captured_key_ <= 0) return;
    form7_.Assign_Selected_Key(captured_key_);
    Close(/*close_window=*/true);
}

void KeyCaptureWindow::Command2_Click() {
    if (!open_) return;
    // As at opening: the Enter or Space that pressed the button must not be
    // captured again at once.
    Drop_Pressed_Keys();
    Set_Key_Text("");
    captured_key_ = 0;
}

void KeyCaptureWindow::Command3_Click() { Close(/*close_window=*/true); }

void KeyCaptureWindow::Form_Unload() { Close(/*close_window=*/false); }

void KeyCaptureWindow::Close(bool close_window) {
    if (!open_) return;
    open_ = false;
    view_.Enable_Get_New_Key(false);
    if (close_window) view_.Close_Window();
    form7_.Capture_Closed();
}

}  // namespace tarmaq

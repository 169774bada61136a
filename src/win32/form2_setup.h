// The first-run setup window Form2 "Settings": a drive list and a folder list
// kept in step with a read-only path box.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/setup_window.h"
#include "win32/window_base.h"

namespace tarmaq::win32 {

class Form2 : public Window, private SetupView {
public:
    enum : int {
        kFrame1 = 201, kLabel1, kOption1, kFrame2, kLabel2, kText1, kLabel3, kLabel4, kDrive1, kDir1, kCommand1
    };

    // show_selection opens Form3; end_program ends the run.
    Form2(AppState& app, std::function<void()> show_selection, std::function<void()> end_program);
    bool Show();
    // The folder the folder list shows (no trailing separator but for a drive root).
    const std::string& Dir_Path() const { return dir_path_; }
    // Moves the lists to a folder, as a user choosing it would.
    void Choose_Folder(const std::string& path);

private:
    LRESULT Handle_Message(UINT msg, WPARAM wp, LPARAM lp) override;

    // SetupView
    void Set_Path_Text(const std::string& text) override;
    void Select_Option1() override;
    void Message_Box(const std::string& text, MessageIcon icon) override;
    void Close_Window() override;
    void Show_Selection_Window() override;
    void End_Program() override;

    void Fill_Drives();
    void Fill_Folders();
    void Drive_Selected();
    void Folder_Activated();

    SetupWindow controller_;
    std::function<void()> show_selection_, end_program_;
    std::string dir_path_;
    std::vector<std::string> dir_items_;  // full path of each folder list item
    bool closing_by_program_ = false;
};

}  // namespace tarmaq::win32

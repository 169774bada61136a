// Behaviour of the first-run setup window Form2 "Settings": the user picks the
// simulator's main folder; the window checks it for fs2002.exe, writes the
// settings file and hands over to the airport selection window.
#pragma once

#include <functional>
#include <string>

#include "app/message_box.h"

namespace tarmaq {

struct AppState;

class SetupView {
public:
    virtual ~SetupView() = default;
    virtual void Set_Path_Text(const std::string& text) = 0;  // Text1
    virtual void Select_Option1() = 0;
    virtual void Message_Box(const std::string& text, MessageIcon icon) = 0;
    virtual void Close_Window() = 0;
    virtual void Show_Selection_Window() = 0;
    virtual void End_Program() = 0;
};

inline constexpr const char* kFolderRefusedMessage =
    "The directory or path that you selected is not your currently FS2002 main folder, because this program "
    "didn't found the FS2002.EXE file. Please try again.";
inline constexpr const char* kSettingsCreatedMessage = "Settings file created successfully!";
inline constexpr const char* kSetupAbandonedMessage = "You didn't finish setup process, program will end";

class SetupWindow {
public:
    // file_exists_ignoring_case answers whether a path names an existing file,
    // whatever the letter case of its components.
    SetupWindow(AppState& app, SetupView& view, std::function<bool(const std::string&)> file_exists_ignoring_case);

    // dir_path: the folder the folder list shows at load.
    void Form_Load(const std::string& dir_path);
    void Drive1_Change(const std::string& dir_path) { Dir1_Change(dir_path); }
    void Dir1_Change(const std::string& dir_path);
    void Option1_Click();
    // The path box changed; returns the text it holds after the drive-root rule.
    std::string Text1_Change(const std::string& text);
    void Command1_Click();
    void Form_Close();

    bool Setup_Done() const { return setup_done_; }
    const std::string& Path_Text() const { return text1_; }

private:
    void Set_Text1(const std::string& text);

    AppState& app_;
    SetupView& view_;
    std::function<bool(const std::string&)> file_exists_;
    std::string text1_;
    bool option1_ = false;
    bool setup_done_ = false, abandoned_ = false;
};

}  // namespace tarmaq

#include "win32/form2_setup.h"

#include <cctype>

#include "app/app_state.h"
#include "io/file_io.h"

namespace tarmaq::win32 {

namespace {

std::string Current_Folder() {
    char buffer[MAX_PATH] = {};
    DWORD n = GetCurrentDirectoryA(MAX_PATH, buffer);
    return n > 0 && n < MAX_PATH ? std::string(buffer) : std::string("C:\\");
}

// "C:\" for a drive root, otherwise the folder without a trailing separator.
std::string Normal_Folder(std::string p) {
    while (p.size() > 3 && (p.back() == '\\' || p.back() == '/')) p.pop_back();
    if (p.size() == 2 && p[1] == ':') p += '\\';
    return p;
}

std::string Parent_Of(const std::string& p) {
    size_t cut = p.find_last_of('\\');
    if (cut == std::string::npos) return p;
    if (cut <= 2) return p.substr(0, 3);
    return p.substr(0, cut);
}

}  // namespace

Form2::Form2(AppState& app, std::function<void()> show_selection, std::function<void()> end_program)
    : controller_(app, *this, File_Exists),
      show_selection_(std::move(show_selection)),
      end_program_(std::move(end_program)) {}

bool Form2::Show() {
    if (!Create_Top("TarmaqForm2", "Settings", WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX, 0, 440,
                    420))
        return false;
    Control("BUTTON", "Flight Simulator Information", BS_GROUPBOX, 10, 8, 420, 74, kFrame1);
    Control("STATIC", "Select the version of your Microsoft Flight Simulator:", 0, 22, 28, 396, 18, kLabel1);
    Control("BUTTON", "Microsoft Flight Simulator 2002", BS_AUTORADIOBUTTON | WS_TABSTOP | WS_GROUP, 22, 50, 300,
            20, kOption1);
    Control("BUTTON", "Flight Simulator's Path", BS_GROUPBOX, 10, 90, 420, 280, kFrame2);
    Control("STATIC", "Enter your Flight Simulator's main path:", 0, 22, 110, 396, 18, kLabel2);
    Control("EDIT", "", ES_READONLY | ES_AUTOHSCROLL | WS_BORDER | WS_TABSTOP, 22, 130, 396, 22, kText1);
    Control("STATIC", "Example: C:\\Program Files\\Microsoft Games\\Fs2002", 0, 22, 156, 396, 18, kLabel3);
    Control("STATIC", "Current Directory:", 0, 22, 180, 396, 18, kLabel4);
    Control("COMBOBOX", "", CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP, 22, 200, 396, 200, kDrive1);
    Control("LISTBOX", "", LBS_NOTIFY | WS_VSCROLL | WS_BORDER | WS_TABSTOP | LBS_NOINTEGRALHEIGHT, 22, 230, 396,
            130, kDir1);
    Control("BUTTON", "NEXT STEP --->", BS_DEFPUSHBUTTON | WS_TABSTOP, 290, 380, 140, 30, kCommand1);

    dir_path_ = Normal_Folder(Current_Folder());
    Fill_Drives();
    Fill_Folders();
    controller_.Form_Load(dir_path_);
    ShowWindow(hwnd_, SW_SHOW);
    SetFocus(Item(kDir1));
    return true;
}

void Form2::Fill_Drives() {
    HWND combo = Item(kDrive1);
    SendMessageA(combo, CB_RESETCONTENT, 0, 0);
    char drives[512] = {};
    DWORD n = GetLogicalDriveStringsA(sizeof drives - 1, drives);
    int selected = -1;
    for (const char* d = drives; n > 0 && *d; d += lstrlenA(d) + 1) {
        std::string name(1, static_cast<char>(std::tolower(static_cast<unsigned char>(d[0]))));
        name += ':';
        int index = static_cast<int>(SendMessageA(combo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(name.c_str())));
        if (std::tolower(static_cast<unsigned char>(dir_path_[0])) == name[0]) selected = index;
    }
    SendMessageA(combo, CB_SETCURSEL, selected < 0 ? 0 : selected, 0);
}

// Like a folder list: the path down to the current folder, then its sub-folders.
void Form2::Fill_Folders() {
    HWND list = Item(kDir1);
    SendMessageA(list, WM_SETREDRAW, FALSE, 0);
    SendMessageA(list, LB_RESETCONTENT, 0, 0);
    dir_items_.clear();
    std::vector<std::string> chain;
    for (std::string p = dir_path_;; p = Parent_Of(p)) {
        chain.insert(chain.begin(), p);
        if (Parent_Of(p) == p) break;
    }
    int depth = 0, current = 0;
    for (const auto& p : chain) {
        std::string shown = depth == 0 ? p : p.substr(p.find_last_of('\\') + 1);
        std::string item = std::string(static_cast<size_t>(depth) * 2, ' ') + shown;
        current = static_cast<int>(SendMessageA(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(item.c_str())));
        dir_items_.push_back(p);
        ++depth;
    }
    WIN32_FIND_DATAA fd;
    std::string base = dir_path_.back() == '\\' ? dir_path_ : dir_path_ + "\\";
    HANDLE h = FindFirstFileA((base + "*").c_str(), &fd);
    if (h != INVALID_HANDLE_VALUE) {
        do {
            std::string name = fd.cFileName;
            if (!(fd.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) || name == "." || name == "..") continue;
            std::string item = std::string(static_cast<size_t>(depth) * 2, ' ') + name;
            SendMessageA(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(item.c_str()));
            dir_items_.push_back(base + name);
        } while (FindNextFileA(h, &fd));
        FindClose(h);
    }
    SendMessageA(list, LB_SETCURSEL, current, 0);
    SendMessageA(list, WM_SETREDRAW, TRUE, 0);
    InvalidateRect(list, nullptr, TRUE);
}

void Form2::Choose_Folder(const std::string& path) {
    dir_path_ = Normal_Folder(path);
    Fill_Folders();
    controller_.Dir1_Change(dir_path_);
}

void Form2::Drive_Selected() {
    HWND combo = Item(kDrive1);
    int sel = static_cast<int>(SendMessageA(combo, CB_GETCURSEL, 0, 0));
    if (sel < 0) return;
    char name[8] = {};
    SendMessageA(combo, CB_GETLBTEXT, sel, reinterpret_cast<LPARAM>(name));
    std::string root = std::string(1, static_cast<char>(std::toupper(static_cast<unsigned char>(name[0])))) + ":\\";
    if (GetFileAttributesA(root.c_str()) == INVALID_FILE_ATTRIBUTES) {
        Show_Message(hwnd_, "Drive " + root + " is not ready.", MessageIcon::Exclamation);
        Fill_Drives();
        return;
    }
    dir_path_ = root;
    Fill_Folders();
    controller_.Drive1_Change(dir_path_);
}

void Form2::Folder_Activated() {
    int sel = static_cast<int>(SendMessageA(Item(kDir1), LB_GETCURSEL, 0, 0));
    if (sel < 0 || static_cast<size_t>(sel) >= dir_items_.size()) return;
    Choose_Folder(dir_items_[static_cast<size_t>(sel)]);
}

LRESULT Form2::Handle_Message(UINT msg, WPARAM wp, LPARAM lp) {
    switch (msg) {
    case WM_COMMAND: {
        int id = LOWORD(wp), code = HIWORD(wp);
        if (id == kOption1 && code == BN_CLICKED) controller_.Option1_Click();
        else if (id == kCommand1 && code == BN_CLICKED) controller_.Command1_Click();
        else if (id == kDrive1 && code == CBN_SELCHANGE) Drive_Selected();
        else if (id == kDir1 && code == LBN_DBLCLK) Folder_Activated();
        else if (id == IDOK) {
            // Enter in the folder list opens the folder; elsewhere it confirms.
            if (GetFocus() == Item(kDir1)) Folder_Activated();
            else controller_.Command1_Click();
        }
        return 0;
    }
    case WM_CTLCOLORSTATIC:
        if (reinterpret_cast<HWND>(lp) == Item(kText1)) return Grey_Box_Colours(wp);
        break;
    case WM_CLOSE:
        if (!closing_by_program_) controller_.Form_Close();
        if (Is_Open()) Destroy();
        return 0;
    }
    return Window::Handle_Message(msg, wp, lp);
}

void Form2::Set_Path_Text(const std::string& text) { Set_Item_Text(kText1, text); }
void Form2::Select_Option1() { SendMessageA(Item(kOption1), BM_SETCHECK, BST_CHECKED, 0); }
void Form2::Message_Box(const std::string& text, MessageIcon icon) { Show_Message(hwnd_, text, icon); }
void Form2::Close_Window() {
    closing_by_program_ = true;
    Destroy();
}
void Form2::Show_Selection_Window() { show_selection_(); }
void Form2::End_Program() { end_program_(); }

}  // namespace tarmaq::win32

// Keeps a test from blocking on a message box: a thread that finds this
// process's "Tarmaq Message" boxes, notes their texts and presses their OK
// button.
#pragma once

#include <windows.h>

#include <atomic>
#include <mutex>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "app/message_box.h"

namespace tarmaq::wintest {

class MessageBoxWatcher {
public:
    MessageBoxWatcher() : thread_([this] { Run(); }) {}
    ~MessageBoxWatcher() {
        stop_ = true;
        thread_.join();
    }
    MessageBoxWatcher(const MessageBoxWatcher&) = delete;
    MessageBoxWatcher& operator=(const MessageBoxWatcher&) = delete;

    // The texts of the boxes pressed so far, in order.
    std::vector<std::string> Texts() {
        std::lock_guard<std::mutex> lock(mutex_);
        return texts_;
    }

private:
    void Run() {
        while (!stop_) {
            EnumWindows(Look_At, reinterpret_cast<LPARAM>(this));
            Sleep(20);
        }
    }

    // A window's text without sending it a message: GetWindowText would wait
    // for the window's thread, which may be busy joining this one.
    static std::string Stored_Text(HWND h) {
        wchar_t wide[1024] = {};
        int n = InternalGetWindowText(h, wide, 1024);
        char text[2048] = {};
        if (n > 0) WideCharToMultiByte(CP_ACP, 0, wide, n, text, sizeof text - 1, nullptr, nullptr);
        return text;
    }

    static BOOL CALLBACK Look_At(HWND h, LPARAM self_ptr) {
        auto* self = reinterpret_cast<MessageBoxWatcher*>(self_ptr);
        DWORD pid = 0;
        GetWindowThreadProcessId(h, &pid);
        char cls[32] = {};
        GetClassNameA(h, cls, sizeof cls);
        if (pid != GetCurrentProcessId() || std::string(cls) != "#32770" || Stored_Text(h) != kMessageTitle ||
            !IsWindowVisible(h))
            return TRUE;
        std::lock_guard<std::mutex> lock(self->mutex_);
        if (!self->pressed_.insert(h).second) return TRUE;
        // The message text is the static control 0xFFFF of the box.
        self->texts_.push_back(Stored_Text(GetDlgItem(h, 0xFFFF)));
        PostMessageA(h, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), reinterpret_cast<LPARAM>(GetDlgItem(h, IDOK)));
        return TRUE;
    }

    std::atomic<bool> stop_{false};
    std::mutex mutex_;
    std::set<HWND> pressed_;
    std::vector<std::string> texts_;
    std::thread thread_;
};

}  // namespace tarmaq::wintest

// The chart window Form4.
#pragma once

#include <functional>
#include <string>

#include "win32/window_base.h"

namespace tarmaq {
struct AppState;
}

namespace tarmaq::win32 {

class Form4 : public Window {
public:
    Form4(AppState& app, std::function<void()> show_selection) : app_(app), show_selection_(std::move(show_selection)) {}
    bool Show();

private:
    LRESULT Handle_Message(UINT msg, WPARAM wp, LPARAM lp) override;
    AppState& app_;
    std::function<void()> show_selection_;
};

}  // namespace tarmaq::win32

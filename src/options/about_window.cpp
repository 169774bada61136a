#include "options/about_window.h"

namespace tarmaq {

AboutWindow::AboutWindow(AboutView& view, ChartTimers& chart_timers) : view_(view), window_(chart_timers) {}

void AboutWindow::Open() {
    const bool load = window_.Open();
    view_.Show_Window();
    // Topmost like the chart window it opens from, or it would sit behind it.
    if (load) view_.Place_Topmost_Top_Left();
}

void AboutWindow::Command1_Click() {
    window_.Close([this] { view_.Close_Window(); });
}

void AboutWindow::Form_Unload() { window_.Close(); }

}  // namespace tarmaq

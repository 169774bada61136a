#include "options/options_window.h"

namespace tarmaq {

OptionsWindow::OptionsWindow(DisplayOptions& options, OptionsView& view, ChartTimers& chart_timers)
    : options_(options), view_(view), window_(chart_timers) {}

void OptionsWindow::Open() {
    const bool load = window_.Open();
    view_.Show_Window();
    if (!load) return;
    view_.Place_Topmost_Top_Left();
    Show_Values();
}

void OptionsWindow::Show_Values() {
    for (int i = 0; i < 10; ++i) {
        view_.Set_Check(i + 1, options_.*kOptionsCheckBoxes[i].Flag == -1 ? 1 : 0);
    }
    view_.Set_Unit_Options(options_.AltimeterUnits == 0, options_.AltimeterUnits != 0);
}

void OptionsWindow::Chart_Loaded() {
    if (window_.Is_Open()) Show_Values();
}

void OptionsWindow::Check_Click(int number, int value) {
    if (!window_.Is_Open() || number < 1 || number > 10) return;
    options_.*kOptionsCheckBoxes[number - 1].Flag = value != 0 ? -1 : 0;
}

void OptionsWindow::Set_Units(uint8_t units) {
    if (!window_.Is_Open()) return;
    view_.Set_Unit_Options(units == 0, units == 1);
    options_.AltimeterUnits = units;
}

void OptionsWindow::Option1_Click() { Set_Units(kOptionsUnitButtons[0].Units); }
void OptionsWindow::Option2_Click() { Set_Units(kOptionsUnitButtons[1].Units); }

void OptionsWindow::Command1_Click() {
    window_.Close([this] { view_.Close_Window(); });
}

void OptionsWindow::Form_Unload() { window_.Close(); }

}  // namespace tarmaq

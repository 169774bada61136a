// The "Taxi Route" window opened from the chart window's Extras menu: From
// and To lists and the Via box, laid out as the route window's controller
// fills them.
#pragma once

#include "extras/taxi_route_window.h"
#include "win32/small_form.h"

namespace tarmaq::win32 {

class Form9 : public SmallFormView<TaxiRouteView> {
public:
    enum : int { kLabel1 = 901, kCombo1, kLabel2, kCombo2, kLabel3, kText1, kCommand1, kCommand2 };

    Form9(AppState& app, ChartTimers& timers);

    // The chart window's menu item "Taxi Route...".
    void ex_taxi_route_Click(ChartWindow& chart) { controller_.Open(chart); }
    TaxiRouteWindow& Controller() { return controller_; }

private:
    bool Create_Form() override;
    void Form_Unload() override { controller_.Form_Unload(); }
    void Escape_Pressed() override { controller_.Cancel_Click(); }
    LRESULT Handle_Message(UINT msg, WPARAM wp, LPARAM lp) override;

    // TaxiRouteView
    void Set_From_Items(const std::vector<std::string>& items, int selected) override;
    void Set_To_Items(const std::vector<std::string>& items, int selected) override;
    void Set_Via_Text(const std::string& text) override { Set_Item_Text(kText1, text); }
    int From_Selection() override;
    int To_Selection() override;
    std::string Via_Text() override { return Item_Text(kText1); }
    void Message_Box(const std::string& text, MessageIcon icon) override { Show_Message(hwnd_, text, icon); }

    void Fill(int id, const std::vector<std::string>& items, int selected);

    TaxiRouteWindow controller_;
};

}  // namespace tarmaq::win32

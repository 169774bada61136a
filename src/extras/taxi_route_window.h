// The "Taxi Route" window opened from the chart window's Extras menu: where
// the route starts (a gate, or the aircraft while the simulator link is
// open), where it ends (a runway end or a gate) and the taxiways it goes by.
// Ok plans the route on the chart airport and draws it on the chart; a route
// that cannot be planned is said in a message box and the window stays.
#pragma once

#include <string>
#include <vector>

#include "app/message_box.h"
#include "app/small_window_view.h"
#include "chart/chart_timers.h"
#include "extras/taxi_route.h"

namespace tarmaq {

struct AppState;
class ChartWindow;

inline constexpr const char* kTaxiRouteCaption = "Taxi Route";
inline constexpr const char* kAircraftPositionItem = "Aircraft position";
inline constexpr const char* kTaxiRouteFromLabel = "From:";
inline constexpr const char* kTaxiRouteToLabel = "To:";
inline constexpr const char* kTaxiRouteViaLabel = "Via (taxiways in order, e.g. T1 A6 A A1):";
inline constexpr const char* kTaxiRouteNoStartMessage = "Choose where the taxi route starts.";
inline constexpr const char* kTaxiRouteNoEndMessage = "Choose where the taxi route ends.";

class TaxiRouteView : public SmallWindowView {
public:
    // Fills a list and selects one item (-1: none).
    virtual void Set_From_Items(const std::vector<std::string>& items, int selected) = 0;
    virtual void Set_To_Items(const std::vector<std::string>& items, int selected) = 0;
    virtual void Set_Via_Text(const std::string& text) = 0;
    // The selected item, -1 for none.
    virtual int From_Selection() = 0;
    virtual int To_Selection() = 0;
    virtual std::string Via_Text() = 0;
    virtual void Message_Box(const std::string& text, MessageIcon icon) = 0;
};

class TaxiRouteWindow {
public:
    TaxiRouteWindow(AppState& app, TaxiRouteView& view, ChartTimers& chart_timers);

    // The menu item: stops the chart's timers and shows the window for the
    // chart's airport, its lists filled afresh each time it opens.
    void Open(ChartWindow& chart);
    void Ok_Click();
    void Cancel_Click();
    // Any closing of the window; starts the chart's timers.
    void Form_Unload();
    bool Is_Open() const { return window_.Is_Open(); }

    // What the lists hold: the ends behind their items.
    const std::vector<RouteEnd>& From_Ends() const { return from_; }
    const std::vector<RouteEnd>& To_Ends() const { return to_; }

private:
    AppState& app_;
    TaxiRouteView& view_;
    ChartPausingWindow window_;
    ChartWindow* chart_ = nullptr;
    std::vector<RouteEnd> from_, to_;
    bool from_aircraft_ = false;
    // The via list typed last, shown again the next time.
    std::string via_;
};

}  // namespace tarmaq

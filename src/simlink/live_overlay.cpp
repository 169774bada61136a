#include "simlink/live_overlay.h"

#include <charconv>
#include <cmath>

#include "app/app_state.h"
#include "chart/chart_window.h"
#include "extras/reconnect_policy.h"
#include "simlink/ipc_protocol.h"

namespace tarmaq {

namespace {

constexpr double kTurn = 4294967296.0;
constexpr double kPoleLatitudeWord = 10001750.0;
constexpr double kMillibarsPerInch = 33.86;

// A step whose run-time error is ignored, so the tick goes on with the next.
template <class Step>
void Ignoring_Errors(Step step) {
    try {
        step();
    } catch (...) {
    }
}

// One read and its own exchange; the destination changes only on success.
template <class T>
bool Read_Word(LinkState& link, uint32_t offset, T& destination) {
    T value{};
    LinkResult result = LinkResult::Ok;
    if (!Link_Read(link, offset, sizeof value, &value, result) || !Link_Process(link, result)) return false;
    destination = value;
    return true;
}

// The four values in their order; each is stored as soon as its exchange
// succeeds, so a failure keeps the ones not read yet.
bool Read_Aircraft(AppState& app, LinkState& link, uint16_t& pressure) {
    int32_t raw = 0;
    if (!Read_Word(link, kOffsetLatitude + 4, raw)) return false;
    app.PlaneLat = Plane_Latitude_From_Raw(raw);
    if (!Read_Word(link, kOffsetLongitude + 4, raw)) return false;
    app.PlaneLon = Plane_Longitude_From_Raw(raw);
    if (!Read_Word(link, kOffsetHeading, raw)) return false;
    app.PlaneHeading = Plane_Heading_From_Raw(raw);
    return Read_Word(link, kOffsetPressure, pressure);
}

}  // namespace

double Plane_Latitude_From_Raw(int32_t raw) { return raw * 90.0 / kPoleLatitudeWord; }

double Plane_Longitude_From_Raw(int32_t raw) { return raw * 360.0 / kTurn; }

int16_t Plane_Heading_From_Raw(int32_t raw) { return static_cast<int16_t>(std::nearbyint(raw * 360.0 / kTurn)); }

std::optional<double> Altimeter_From_Raw(uint16_t raw, uint8_t units) {
    const double millibars = raw / 16.0;
    if (units == 0) return std::nearbyint(millibars);
    if (units == 1) return std::nearbyint(millibars / kMillibarsPerInch * 100.0) / 100.0;
    return std::nullopt;
}

std::string Altimeter_Label(double value, char decimal_separator) {
    char buffer[64];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    std::string text(buffer, result.ptr);
    for (char& c : text)
        if (c == '.') c = decimal_separator;
    return "Altimeter: " + text;
}

void Refresh_Tick(ChartWindow& chart, AppState& app, LinkState& link, char decimal_separator) {
    ChartWindowView& screen = chart.Screen();
    Ignoring_Errors([&] { screen.Set_Topmost(); });
    // Reconnecting, a closed link is tried again and a failure closes it
    // without a word; the tick's waits for the simulator are bounded.
    LinkKeeper* keeper = chart.Extras().Link;
    if (keeper && !keeper->On()) keeper = nullptr;
    std::optional<LinkKeeper::Bound> bound;
    if (keeper) {
        bound.emplace(*keeper);
        if (!chart.Sim_Connected()) keeper->Try_Open([&chart] { return chart.Open_Link_Quietly(); });
    }
    if (chart.Sim_Connected()) {
        uint16_t pressure = 0;
        if (!Read_Aircraft(app, link, pressure)) {
            // Closed before the message, and no tick under its box: the
            // failure is told once.
            chart.Close_Link();
            if (keeper) keeper->Exchange_Failed();
            else Ignoring_Errors([&] { chart.Tick_Message_Box(kReceiveFailedMessage, MessageIcon::Exclamation); });
            return;
        }
        if (auto value = Altimeter_From_Raw(pressure, app.Display.AltimeterUnits)) app.AltimeterValue = *value;
        const std::string label = Altimeter_Label(app.AltimeterValue, decimal_separator);
        Ignoring_Errors([&] { screen.Set_Label(ChartLabel::Altimeter, label); });
    }
    try {
        if (Is_On(app.Display.FollowAircraft) && chart.Sim_Connected())
            chart.Center_Airport(app.PlaneLon, app.PlaneLat);
        else
            chart.Clear_And_Draw();
    } catch (...) {
        // The tick runs only while Chart_Refresher is on: off now means the
        // recentring stopped between switching the timers off and on again.
        if (!chart.Timer_Enabled(ChartTimer::Chart_Refresher)) chart.Set_Chart_Timers(true);
    }
}

void Attach_Live_Overlay(ChartWindow& chart, AppState& app, LinkState& link, char decimal_separator) {
    chart.Set_Refresh_Tick(
        [&chart, &app, &link, decimal_separator] { Refresh_Tick(chart, app, link, decimal_separator); });
}

}  // namespace tarmaq

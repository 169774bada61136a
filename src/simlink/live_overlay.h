// The live aircraft on the chart: once a second the chart window reads the
// aircraft's position, heading and altimeter setting from the simulator, shows
// the altimeter setting and redraws, recentred on the aircraft when the chart
// follows it.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "simlink/ipc_client.h"

namespace tarmaq {

struct AppState;
class ChartWindow;

inline constexpr const char* kReceiveFailedMessage =
    "Error while receiving data from FSUIPC. Anyway this program will still display the currently airport's "
    "chart.";

// The interface module's words, read as signed 32-bit numbers, in degrees.
// Latitude: 10001750 is the pole. Longitude and heading: 2^32 is a full turn,
// so headings past 180 arrive negative.
double Plane_Latitude_From_Raw(int32_t raw);
double Plane_Longitude_From_Raw(int32_t raw);
// Rounded to whole degrees, halves to even: -180 to 180.
int16_t Plane_Heading_From_Raw(int32_t raw);
// The altimeter setting from its word (millibars × 16): unit 0 millibars to
// whole ones, unit 1 inches of mercury to hundredths, halves to even at the
// last kept decimal. Nullopt for any other unit (the value is left as it was).
std::optional<double> Altimeter_From_Raw(uint16_t raw, uint8_t units);
// "Altimeter: 29.92": the value in its shortest decimal form with the given
// decimal separator.
std::string Altimeter_Label(double value, char decimal_separator);

// One tick of Chart_Refresher with the simulator reached through link (the
// chart window's own link). Topmost again; while the link is open the four
// values are read, one exchange each, and the altimeter label is shown; a
// failed exchange closes the link for good and says so once, without a
// redraw. Then the chart is redrawn: recentred on the aircraft when it is
// followed and the link is open, in place otherwise. An error in one step is
// ignored and the tick goes on with the next.
void Refresh_Tick(ChartWindow& chart, AppState& app, LinkState& link, char decimal_separator = '.');
// Makes Refresh_Tick the chart window's Chart_Refresher tick; app and link
// must outlive the window.
void Attach_Live_Overlay(ChartWindow& chart, AppState& app, LinkState& link, char decimal_separator = '.');

}  // namespace tarmaq

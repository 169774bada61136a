// Opening the chart window where, and at the size, the pilot last left it.
// The place is kept as "left,top,width,height" (the whole window, in screen
// pixels) and moved onto a screen there is when the window opens, so a screen
// that has gone, or become smaller, never hides it.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/window_placement.h"

namespace tarmaq {

class ChartWindow;

// The name the place is kept under, beside the item's own on/off.
inline constexpr const char* kChartWindowPlaceName = "ChartWindowPlace";

// Nullopt for anything but four whole numbers with a width and a height of
// at least 1 and every number within ±100000.
std::optional<ScreenRect> Parse_Window_Place(std::string_view text);
std::string Window_Place_Text(const ScreenRect& place);
// The place itself when it lies wholly on one of the screens. Otherwise on
// the screen holding most of it (the first when it is on none), as little
// moved as can be, and made smaller only where the screen is smaller.
ScreenRect Keep_On_Screen(const ScreenRect& place, const std::vector<ScreenRect>& screens);

// The window as the place keeper sees it.
class WindowPlaceView {
public:
    virtual ~WindowPlaceView() = default;
    // Where the window is in its normal state (not minimised), the whole
    // window in screen pixels; nullopt when it is not there.
    virtual std::optional<ScreenRect> Normal_Place() = 0;
    virtual void Move_Window(const ScreenRect& place) = 0;
    // The work areas of the screens there are now, the main one first.
    virtual std::vector<ScreenRect> Screens() = 0;
};

// For one chart window: on says whether the pilot has the item on; load
// gives the kept text and store keeps a new one (and saves it).
class ChartPlaceKeeper {
public:
    ChartPlaceKeeper(WindowPlaceView& view, std::function<bool()> on,
                     std::function<std::optional<std::string>()> load, std::function<void(const std::string&)> store);
    // Before the window loads: where it was left, when the item is on and a
    // place is kept. A damaged place is left alone (the window opens as it
    // would without the item).
    void Place_Window();
    // The window is going: its place is kept when the item is on and it moved.
    void Remember();

private:
    WindowPlaceView& view_;
    std::function<bool()> on_;
    std::function<std::optional<std::string>()> load_;
    std::function<void(const std::string&)> store_;
};

// Makes keeper keep the chart window's place; keeper must outlive it.
void Attach_Place_Keeper(ChartWindow& chart, ChartPlaceKeeper& keeper);

}  // namespace tarmaq

#include "extras/window_place.h"

#include <algorithm>
#include <charconv>

#include "chart/chart_window.h"

namespace tarmaq {

namespace {

constexpr int kLargest = 100000;

long long Overlap(const ScreenRect& a, const ScreenRect& b) {
    const long long w = std::min(a.Right, b.Right) - std::max(a.Left, b.Left);
    const long long h = std::min(a.Bottom, b.Bottom) - std::max(a.Top, b.Top);
    return w > 0 && h > 0 ? w * h : 0;
}

bool Inside(const ScreenRect& r, const ScreenRect& screen) {
    return r.Left >= screen.Left && r.Top >= screen.Top && r.Right <= screen.Right && r.Bottom <= screen.Bottom;
}

// Along one axis: a length no longer than the screen's, its start moved the
// least that puts it inside.
void Fit(int& start, int& length, int low, int high) {
    length = std::min(length, high - low);
    start = std::clamp(start, low, high - length);
}

}  // namespace

std::optional<ScreenRect> Parse_Window_Place(std::string_view text) {
    int n[4] = {};
    const char* p = text.data();
    const char* end = text.data() + text.size();
    for (int i = 0; i < 4; ++i) {
        if (i > 0) {
            if (p == end || *p != ',') return std::nullopt;
            ++p;
        }
        const auto r = std::from_chars(p, end, n[i]);
        if (r.ec != std::errc() || n[i] < -kLargest || n[i] > kLargest) return std::nullopt;
        p = r.ptr;
    }
    if (p != end || n[2] < 1 || n[3] < 1) return std::nullopt;
    return ScreenRect{n[0], n[1], n[0] + n[2], n[1] + n[3]};
}

std::string Window_Place_Text(const ScreenRect& place) {
    return std::to_string(place.Left) + "," + std::to_string(place.Top) + "," + std::to_string(place.Width()) +
           "," + std::to_string(place.Height());
}

ScreenRect Keep_On_Screen(const ScreenRect& place, const std::vector<ScreenRect>& screens) {
    if (screens.empty()) return place;
    for (const ScreenRect& s : screens)
        if (Inside(place, s)) return place;
    const ScreenRect* best = &screens.front();
    long long most = 0;
    for (const ScreenRect& s : screens) {
        const long long o = Overlap(place, s);
        if (o > most) {
            most = o;
            best = &s;
        }
    }
    int left = place.Left, top = place.Top, width = place.Width(), height = place.Height();
    Fit(left, width, best->Left, best->Right);
    Fit(top, height, best->Top, best->Bottom);
    return {left, top, left + width, top + height};
}

ChartPlaceKeeper::ChartPlaceKeeper(WindowPlaceView& view, std::function<bool()> on,
                                   std::function<std::optional<std::string>()> load,
                                   std::function<void(const std::string&)> store)
    : view_(view), on_(std::move(on)), load_(std::move(load)), store_(std::move(store)) {}

void ChartPlaceKeeper::Place_Window() {
    if (!on_ || !on_() || !load_) return;
    const std::optional<std::string> kept = load_();
    if (!kept) return;
    const std::optional<ScreenRect> place = Parse_Window_Place(*kept);
    if (!place) return;
    view_.Move_Window(Keep_On_Screen(*place, view_.Screens()));
}

void ChartPlaceKeeper::Remember() {
    if (!on_ || !on_() || !store_) return;
    const std::optional<ScreenRect> place = view_.Normal_Place();
    if (!place || place->Width() < 1 || place->Height() < 1) return;
    const std::string text = Window_Place_Text(*place);
    if (load_ && load_() == text) return;
    store_(text);
}

void Attach_Place_Keeper(ChartWindow& chart, ChartPlaceKeeper& keeper) {
    ChartExtras extras = chart.Extras();
    extras.Place = &keeper;
    chart.Set_Extras(extras);
}

}  // namespace tarmaq

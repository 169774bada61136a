#include "app/window_placement.h"

#include <algorithm>
#include <iterator>

namespace tarmaq {

namespace {

int Inside(int start, int size, int low, int high) { return std::max(low, std::min(start, high - size)); }

bool Overlaps(const ScreenRect& a, const ScreenRect& b) {
    return a.Left < b.Right && b.Left < a.Right && a.Top < b.Bottom && b.Top < a.Bottom;
}

}  // namespace

ScreenPoint Place_Clear_Of(const ScreenRect& keep, int width, int height, const ScreenRect& screen) {
    const ScreenPoint tries[] = {
        {keep.Left, keep.Bottom},
        {keep.Right, keep.Top},
        {keep.Left, keep.Top - height},
        {keep.Left - width, keep.Top},
    };
    ScreenPoint first{};
    for (size_t i = 0; i < std::size(tries); ++i) {
        const ScreenPoint p{Inside(tries[i].X, width, screen.Left, screen.Right),
                            Inside(tries[i].Y, height, screen.Top, screen.Bottom)};
        if (i == 0) first = p;
        if (!Overlaps({p.X, p.Y, p.X + width, p.Y + height}, keep)) return p;
    }
    return first;
}

}  // namespace tarmaq

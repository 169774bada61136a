// Where a small window goes so that it leaves another window in sight.
#pragma once

namespace tarmaq {

// A rectangle of the screen in pixels, right and bottom excluded.
struct ScreenRect {
    int Left = 0, Top = 0, Right = 0, Bottom = 0;
    int Width() const { return Right - Left; }
    int Height() const { return Bottom - Top; }
};

struct ScreenPoint {
    int X = 0, Y = 0;
};

// The top-left corner for a window of width × height inside screen that
// leaves keep uncovered: below keep, else right of it, above it, left of it
// (each lined up with keep's edge and moved inside the screen). When none is
// free of keep, the place below, moved inside the screen.
ScreenPoint Place_Clear_Of(const ScreenRect& keep, int width, int height, const ScreenRect& screen);

}  // namespace tarmaq

#include "app/window_placement.h"

#include <gtest/gtest.h>

namespace tarmaq {
namespace {

// The key capture window (400 × 150) beside the key list it edits.
TEST(WindowPlacement, BelowTheWindowKeptInSightElseBesideOrAbove) {
    const ScreenRect screen{0, 0, 1280, 1024};
    const struct {
        const char* where;
        ScreenRect keep;
        int x, y;
    } cases[] = {
        {"room below", {0, 0, 500, 260}, 0, 260},
        {"below, moved left into the screen", {1000, 100, 1270, 300}, 880, 300},
        {"no room below: right", {0, 900, 500, 1000}, 500, 874},
        {"no room below or right: above", {900, 900, 1280, 1000}, 880, 750},
        {"the whole screen: below, inside it", {0, 0, 1280, 1024}, 0, 874},
    };
    for (const auto& c : cases) {
        const ScreenPoint p = Place_Clear_Of(c.keep, 400, 150, screen);
        EXPECT_EQ(p.X, c.x) << c.where;
        EXPECT_EQ(p.Y, c.y) << c.where;
    }
}

}  // namespace
}  // namespace tarmaq

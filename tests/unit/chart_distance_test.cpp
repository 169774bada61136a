#include "chart/feet_distance.h"

#include <gtest/gtest.h>

namespace tarmaq {
namespace {

TEST(ChartDistance, DistanceFeetRoundsMilesThenFeetAndStopsAt32767) {
    struct Case {
        double lat1, lon1, lat2, lon2;
        int16_t feet;
    };
    const Case cases[] = {
        {47, 8, 47, 8, 0},
        {0, 0, 1.0 / 60, 0, 6080},        // one minute of latitude: one nautical mile
        {0, 0, 0, 0.5 / 60, 3040},        // half a minute of longitude on the equator
        {50, 5, 50.05, 5, 18240},         // three miles
        {50, 5, 50.1, 5, 32767},          // six miles are more than the feet can hold
        {10, 10, -10, -170, 32767},       // across the globe, through the cosine form
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Distance_Feet(c.lat1, c.lon1, c.lat2, c.lon2), c.feet) << c.lat2 << " " << c.lon2;
    }
}

TEST(ChartDistance, DestinationFeetMovesInFractionsOfAMile) {
    struct Case {
        int16_t course, feet;
        double lat, lon;
    };
    const Case cases[] = {
        {0, 6080, 0.01667, 0},     // one mile north, 5 decimals
        {90, 3040, 0, 0.00833},    // half a mile east
        {180, 1800, -0.00493, 0},  // an ILS feather's length south
        {270, 500, 0, -0.00137},   // a heading line west
        {45, -300, 0, 0},          // a negative distance counts as none
    };
    for (const Case& c : cases) {
        const MovedPoint p = Destination_Feet(0, 0, c.course, c.feet);
        EXPECT_DOUBLE_EQ(p.Latitude, c.lat) << c.course;
        EXPECT_DOUBLE_EQ(p.Longitude, c.lon) << c.course;
        EXPECT_TRUE(p.Text1.empty() && p.Text2.empty());
    }
}

}  // namespace
}  // namespace tarmaq

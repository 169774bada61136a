#include "testing/synthetic_database.h"

#include <gtest/gtest.h>

namespace tarmaq::testing {
namespace {

TEST(SyntheticDatabase, SameSeedSameRecordsOtherSeedOthers) {
    const SyntheticDbShape shape{.AirportCount = 200, .LargeAirportCount = 3, .Seed = 11};
    EXPECT_EQ(Synthetic_Airport_Db(shape), Synthetic_Airport_Db(shape));
    SyntheticDbShape other = shape;
    other.Seed = 12;
    EXPECT_NE(Synthetic_Airport_Db(shape), Synthetic_Airport_Db(other));
}

// The records keep the invariants the database build leaves: a spare after the
// airports, spare elements in Runways and Ils, exact taxi arrays, indices in range.
TEST(SyntheticDatabase, RecordsHaveTheShapeOfABuiltDatabase) {
    const SyntheticDbShape shape{.AirportCount = 1000, .LargeAirportCount = 7, .Seed = 3};
    const std::vector<AirportRecord> db = Synthetic_Airport_Db(shape);
    ASSERT_EQ(db.size(), 1001u);
    EXPECT_EQ(db.back(), AirportRecord{});
    int large = 0, with_ils = 0, one_or_two_runways = 0;
    for (int32_t i = 0; i < shape.AirportCount; ++i) {
        const AirportRecord& a = db[static_cast<size_t>(i)];
        SCOPED_TRACE(a.Icao);
        EXPECT_EQ(a.Icao.size(), 4u);
        EXPECT_EQ(a.Runways.size(), a.RunwayCount == 0 ? 0u : static_cast<size_t>(a.RunwayCount) + 1);
        EXPECT_EQ(a.Ils.size(), a.IlsCount == 0 ? 0u : static_cast<size_t>(a.IlsCount) + 1);
        EXPECT_EQ(a.TaxiPoints.size(), static_cast<size_t>(a.TaxiPointCount));
        EXPECT_EQ(a.Parking.size(), static_cast<size_t>(a.ParkingCount));
        EXPECT_EQ(a.TaxiSegments.size(), static_cast<size_t>(a.TaxiSegmentCount));
        for (const TaxiSegment& s : a.TaxiSegments) {
            EXPECT_LT(s.FromPoint, a.TaxiPointCount);
            EXPECT_LT(s.ToPoint, s.Kind == 2 ? a.ParkingCount : a.TaxiPointCount);
        }
        if (a.TaxiPointCount > 0) {
            ++large;
            EXPECT_GE(a.TaxiPointCount, 1000);
            EXPECT_GE(a.ParkingCount, 100);
        }
        with_ils += a.IlsCount > 0;
        one_or_two_runways += a.RunwayCount == 1 || a.RunwayCount == 2;
    }
    EXPECT_EQ(large, 7);
    EXPECT_GT(with_ils, 100);
    EXPECT_LT(with_ils, 500);
    EXPECT_GT(one_or_two_runways, 800);
}

TEST(SyntheticDatabase, AirspaceFilesEndWithTheSpare) {
    const std::vector<std::string> files = Synthetic_Airspace_Files(3, 1);
    ASSERT_EQ(files.size(), 4u);
    EXPECT_EQ(files[0].substr(0, 31), "c:\\program files\\fs2002\\scenery");
    EXPECT_EQ(files[2].substr(files[2].size() - 9), "bndy3.bgl");
    EXPECT_EQ(files[3], "");
}

}  // namespace
}  // namespace tarmaq::testing

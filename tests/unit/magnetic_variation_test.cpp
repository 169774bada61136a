#include "scenery/magnetic_variation.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <limits>

#include <unistd.h>

#include "io/file_io.h"
#include "testing/bgl_writer.h"

namespace tarmaq {
namespace {

using testing::Magdec_File;

// A folder of its own per test, removed afterwards.
class MagdecFile : public ::testing::Test {
protected:
    void SetUp() override {
        dir_ = std::filesystem::temp_directory_path() /
               ("tarmaq_magdec_" + std::to_string(::getpid()) + "_" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::create_directories(dir_);
        grid_.fill(7);  // stale values that every outcome must replace
    }
    void TearDown() override { std::filesystem::remove_all(dir_); }

    std::string Write(const std::vector<uint8_t>& bytes) {
        std::string path = (dir_ / "magdec.bgl").string();
        EXPECT_TRUE(Write_Whole_File(path, bytes));
        return path;
    }
    bool Grid_All_Zero() const {
        for (int16_t v : grid_)
            if (v != 0) return false;
        return true;
    }

    std::filesystem::path dir_;
    FileBytes file_;
    MagvarGrid grid_;
};

// Every node gets its own value, so any mix-up of rows and columns shows.
int16_t Node_Value(int lat, int lon) { return static_cast<int16_t>(lon * 181 + lat + 90 - 32580); }

TEST_F(MagdecFile, FillsEveryNodeFromItsPlace) {
    for (int32_t g : {128, 106, 5000}) {  // 106: the grid right after the offset field
        grid_.fill(7);
        ASSERT_EQ(Read_Magdec(Write(Magdec_File(Node_Value, g)), file_, grid_), MagdecResult::Loaded) << g;
        for (int i = 0; i < 65160; ++i) ASSERT_EQ(grid_[i], i - 32580) << "g " << g << " index " << i;
        EXPECT_EQ(grid_[65160], 0);
        EXPECT_FALSE(file_.Overrun);
    }
}

TEST_F(MagdecFile, DamagedOrMissingFilesLeaveTheGridZero) {
    auto truncated = Magdec_File(Node_Value);
    truncated.pop_back();  // the last value's high byte is missing
    auto far_grid = Magdec_File(Node_Value);
    far_grid[110] = 0xFF, far_grid[111] = 0xFF, far_grid[112] = 0xFF, far_grid[113] = 0x7F;  // G = 2^31 - 1
    auto offset_past_end = Magdec_File(Node_Value);
    offset_past_end[110] = 0x00, offset_past_end[111] = 0x00, offset_past_end[112] = 0x01, offset_past_end[113] = 0x00;  // G = 65536
    struct Case { const char* what; std::vector<uint8_t> bytes; MagdecResult result; };
    const std::vector<Case> cases = {
        {"no grid", Magdec_File(Node_Value, 0), MagdecResult::NoGrid},
        {"negative grid offset", Magdec_File(Node_Value, -40), MagdecResult::NoGrid},
        {"grid one byte short", truncated, MagdecResult::Truncated},
        {"grid offset near 2^31", far_grid, MagdecResult::Truncated},
        {"grid passing the end", offset_past_end, MagdecResult::Truncated},
        {"too short for the grid offset", std::vector<uint8_t>(60, 1), MagdecResult::Truncated},
        {"empty file", {}, MagdecResult::Truncated},
    };
    for (const Case& c : cases) {
        grid_.fill(7);
        EXPECT_EQ(Read_Magdec(Write(c.bytes), file_, grid_), c.result) << c.what;
        EXPECT_TRUE(Grid_All_Zero()) << c.what;
    }
    grid_.fill(7);
    EXPECT_EQ(Read_Magdec((dir_ / "absent.bgl").string(), file_, grid_), MagdecResult::Missing);
    EXPECT_TRUE(Grid_All_Zero());

    file_.Assign(Magdec_File(Node_Value));
    grid_.fill(7);
    for (int32_t g : {-8, -100, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()})
        EXPECT_FALSE(Fill_Magvar_Grid(file_, g, grid_)) << g;
    EXPECT_EQ(grid_[0], 7);  // a refused fill leaves the grid as it was
}

TEST_F(MagdecFile, HeadingsUseTheNearestNode) {
    // 1820 (10.0 degrees east) on the Greenwich column, -1820 on column 359;
    // around latitude 47 rows 46 and 48 carry -2731 and 2731 (15 degrees).
    auto value = [](int lat, int lon) -> int16_t {
        if (lat == 46) return -2731;
        if (lat == 48) return 2731;
        if (lon == 0) return 1820;
        if (lon == 359) return -1820;
        return 0;
    };
    ASSERT_EQ(Read_Magdec(Write(Magdec_File(value)), file_, grid_), MagdecResult::Loaded);
    struct Case { double heading, lat, lon; int16_t magnetic; };
    for (Case c : {Case{100, 10, 0, 91}, {100, 10, -0.4, 91}, {100, 10, -0.6, 109}, {100, 10, 359.4, 109}, {100, 10, 5, 100},
                   {100, 47.5, 20, 85}, {100, 46.5, 20, 115}, {100, 47.4, 20, 100}}) {
        EXPECT_EQ(Get_Mag_Heading(grid_, c.heading, c.lat, c.lon), c.magnetic) << c.heading << " at " << c.lat << "," << c.lon;
    }
}

// A grid with a single value at the node (0, 0).
MagvarGrid Grid_With(int16_t value) {
    MagvarGrid g{};
    g[90] = value;
    return g;
}

TEST(GetMagHeading, VariationTruncatedHeadingNormalized) {
    struct Case { int16_t grid_value; double heading; int16_t magnetic; };
    for (Case c : {Case{1820, 100, 91}, {-1820, 100, 109}, {-2731, -170, 205}, {2731, -350, 355}, {0, 359.6, 360},
                   {0, 360, 360}, {0, 0, 0}, {0, -0.4, 0}, {0, 0.5, 0}, {0, 1.5, 2}, {0, 720, 360}, {0, 725, 5},
                   {0, -360, 0}, {0, -725, 355}, {2731, 10, 355}, {-2731, 350, 5}, {32767, 0, 181}, {-32768, 0, 180},
                   {0, 3600, 360}, {0, 1e6 + 0.4, 280}, {0, -1e6, 80}}) {
        EXPECT_EQ(Get_Mag_Heading(Grid_With(c.grid_value), c.heading, 0, 0), c.magnetic) << c.grid_value << " " << c.heading;
    }
}

// Positions off the grid never read outside it: latitudes take the pole's
// row, longitudes wrap, and a position that is not a number has no variation.
TEST(GetMagHeading, PositionsOffTheGridStayInside) {
    MagvarGrid g{};
    g[0 * 181 + 180] = 1820;    // north pole, column 0
    g[40 * 181 + 0] = -1820;    // south pole, column 40
    g[359 * 181 + 90] = 2731;   // equator, column 359
    const double kNaN = std::numeric_limits<double>::quiet_NaN(), kInf = std::numeric_limits<double>::infinity();
    struct Case { double lat, lon, heading; int16_t magnetic; };
    for (Case c : {Case{91, 0, 100, 91}, {1e9, 359.6, 100, 91}, {-91, 400, 100, 109}, {-90, 40, 100, 109}, {0, -360.6, 100, 85},
                   {0, 719, 100, 85}, {0, -1e300, 100, 100}, {kNaN, 0, 100, 100}, {90, kNaN, 100, 100}, {kInf, 0, 100, 100},
                   {0, 0, kNaN, 0}, {0, 0, -kInf, 0}}) {
        EXPECT_EQ(Get_Mag_Heading(g, c.heading, c.lat, c.lon), c.magnetic) << c.lat << "," << c.lon << " " << c.heading;
    }
}

}  // namespace
}  // namespace tarmaq

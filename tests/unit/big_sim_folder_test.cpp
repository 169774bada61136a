#include "testing/big_sim_folder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <map>

#include "app/app_state.h"
#include "database/airspace_search.h"
#include "io/file_io.h"
#include "testing/headless_selection.h"
#include "testing/synthetic_database.h"
#include "testing/temp_folder.h"

namespace tarmaq {
namespace {

using namespace tarmaq::testing;

const BigSimShape kSmall{.AirportCount = 240, .LargeAirportCount = 4, .AirportFileCount = 10, .UnmarkedFileCount = 30,
                         .BoundaryFileCount = 12, .AirspaceEntryCount = 60, .AreaCount = 4, .UnmarkedSizeScale = 0.01};

// Every file below root with its bytes, by relative path.
std::map<std::string, std::vector<uint8_t>> Contents(const std::string& root) {
    std::map<std::string, std::vector<uint8_t>> files;
    for (const auto& e : std::filesystem::recursive_directory_iterator(root))
        if (e.is_regular_file())
            files[std::filesystem::relative(e.path(), root).string()] = *Read_Whole_File(e.path().string());
    return files;
}

TEST(BigSimFolder, TheBuildFindsEveryAirportAndBoundaryFileAndTheSearchThePlantedAirspaces) {
    TempFolder dir;
    std::filesystem::create_directories(dir / "app");
    auto facts = Write_Big_Sim_Folder(dir / "FS2002", kSmall);
    ASSERT_TRUE(facts);
    EXPECT_EQ(facts->AirportFileCount, 10);
    EXPECT_GT(facts->UnmarkedFileBytes, 30 * 200);

    AppState app;
    ASSERT_TRUE(Start_First_Run(app, dir / "app", dir / "FS2002"));
    HeadlessSelectionView view;
    SelectionWindow window(app, view, {"/"});
    view.Run(window);
    ASSERT_EQ(view.Status, "Done");
    EXPECT_EQ(view.Messages.size(), 2u);  // the two notices of a first run
    EXPECT_EQ(view.ProgressMaximum, 10 + 30 + 12 + 1);
    EXPECT_EQ(app.AirportDbCount, 240);
    EXPECT_EQ(app.AirspaceFileListCount, 12);
    ASSERT_EQ(view.Combo1.size(), 240u);
    EXPECT_EQ(view.Combo2, view.Combo1);
    // Each airport reads back as the synthetic airport it was written from.
    std::map<std::string, AirportRecord> written;
    const SyntheticDbShape db{kSmall.AirportCount, kSmall.LargeAirportCount, kSmall.Seed};
    for (int32_t i = 0; i < db.AirportCount; ++i) {
        AirportRecord a = Synthetic_Airport(db.Seed, i, Synthetic_Is_Large(db, i));
        written[a.Icao] = std::move(a);
    }
    int32_t taxiways = 0;
    for (int32_t i = 0; i < app.AirportDbCount; ++i) {
        const AirportRecord& got = app.AirportDb.Records()[static_cast<size_t>(i)];
        ASSERT_EQ(written.count(got.Icao), 1u) << got.Icao;
        const AirportRecord& want = written[got.Icao];
        EXPECT_EQ(got.Name, want.Name);
        EXPECT_EQ(got.DepartureFreq + got.GroundFreq + got.AtisFreq, want.DepartureFreq + want.GroundFreq + want.AtisFreq);
        ASSERT_EQ(got.RunwayCount, want.RunwayCount) << got.Icao;
        for (int32_t r = 0; r < got.RunwayCount; ++r)
            EXPECT_EQ(got.Runways[static_cast<size_t>(r)].PrimaryId, want.Runways[static_cast<size_t>(r)].PrimaryId);
        EXPECT_EQ(got.IlsCount, want.IlsCount);
        EXPECT_EQ(got.TaxiPointCount, want.TaxiPointCount);
        EXPECT_EQ(got.ParkingCount, want.ParkingCount);
        ASSERT_EQ(got.TaxiSegmentCount, want.TaxiSegmentCount);
        for (int32_t t = 0; t < got.TaxiSegmentCount; ++t)
            EXPECT_EQ(got.TaxiSegments[static_cast<size_t>(t)].Label, want.TaxiSegments[static_cast<size_t>(t)].Label);
        taxiways += got.TaxiPointCount > 0;
    }
    EXPECT_EQ(taxiways, 4);

    // A normal start then reads the same database; the pair's airspaces are found.
    AppState next;
    ASSERT_TRUE(Start_Normal(next, dir / "app"));
    HeadlessSelectionView list;
    SelectionWindow again(next, list, {"/"});
    list.Run(again);
    ASSERT_EQ(list.Status, "Done");
    EXPECT_EQ(list.Combo1, view.Combo1);
    Copy_Chosen_Airports(next, facts->DepartureItem, facts->DestinationItem);
    EXPECT_NE(next.DepartureAirport.Icao, next.DestinationAirport.Icao);
    FileBytes file;
    Search_Airspaces(next, file, nullptr);
    EXPECT_EQ(next.DepartureAirspaces.Count, facts->AirspacesAroundDeparture);
    EXPECT_EQ(next.DestinationAirspaces.Count, facts->AirspacesAroundDestination);
    int32_t planted = 0;
    for (int32_t i = 0; i < next.DepartureAirspaces.Count; ++i)
        planted += next.DepartureAirspaces.Items[static_cast<size_t>(i)].AirspaceName.substr(0, 4) == next.DepartureAirport.Icao;
    EXPECT_EQ(planted, 5);
}

TEST(BigSimFolder, TheSameShapeGivesTheSameFiles) {
    TempFolder dir;
    ASSERT_TRUE(Write_Big_Sim_Folder(dir / "a", kSmall));
    ASSERT_TRUE(Write_Big_Sim_Folder(dir / "b", kSmall));
    auto a = Contents(dir / "a");
    EXPECT_EQ(a.size(), 10u + 30 + 12 + 3);  // with fs2002.exe, scenery.cfg and magdec.bgl
    EXPECT_TRUE(a == Contents(dir / "b"));
}

}  // namespace
}  // namespace tarmaq

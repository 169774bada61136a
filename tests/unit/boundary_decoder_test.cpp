#include "scenery/boundary_decoder.h"

#include <gtest/gtest.h>

#include <limits>

#include "scenery/bgl_header.h"
#include "testing/boundary_section_writer.h"
#include "testing/scan_fixture.h"

namespace tarmaq {
namespace {

using namespace tarmaq::testing;

// Departure near Geneva, destination near Nice.
constexpr double kDepLat = 46.24, kDepLon = 6.11;
constexpr double kDestLat = 43.66, kDestLon = 7.21;

class BoundaryDecoderTest : public ::testing::Test {
protected:
    BoundaryDecoderTest() { fixture.Search_Mode(kDepLat, kDepLon, kDestLat, kDestLon); }

    const AirspaceList& Departure() const { return fixture.State.DepartureAirspaces; }
    const AirspaceList& Destination() const { return fixture.State.DestinationAirspaces; }
    // The airspace names of the departure list, in order.
    std::vector<std::string> Departure_Names() const {
        std::vector<std::string> names;
        for (int32_t i = 0; i < Departure().Count; ++i) names.push_back(Departure().Items[static_cast<size_t>(i)].AirspaceName);
        return names;
    }

    ScanFixture fixture;
};

AirspaceEntryDesc Named_Around_Departure(const std::string& name) {
    return {{Box_Around(kDepLat, kDepLon, 0.5), NameItem{name}}};
}

TEST_F(BoundaryDecoderTest, ListModeAddsTheFileOnceForAnyNumberOfGroups) {
    fixture.Build_Mode();
    const std::vector<uint8_t> three = Boundary_File({{
        BoundaryGroupDesc{{Named_Around_Departure("A")}},
        RawRecord{0x30001, std::vector<uint8_t>(4)},
        RawRecord{1, {9, 0, 0, 0}},  // a type-1 record of another subtype
        BoundaryGroupDesc{},
        BoundaryGroupDesc{{Named_Around_Departure("B")}},
    }});
    fixture.CurrentFile = "c:\\fs\\one.bgl";
    fixture.Read(three);
    EXPECT_EQ(fixture.State.AirspaceFileListCount, 1);
    fixture.Read(three);  // the same file again, right after itself
    EXPECT_EQ(fixture.State.AirspaceFileListCount, 1);
    fixture.CurrentFile = "c:\\fs\\two.bgl";
    fixture.Read(three);
    fixture.CurrentFile = "c:\\fs\\none.bgl";
    fixture.Read(Boundary_File({{RawRecord{0x30001, {}}, Named_Around_Departure("standalone")}}));
    fixture.CurrentFile = "c:\\fs\\one.bgl";
    fixture.Read(three);
    EXPECT_EQ(fixture.State.AirspaceFiles,
              (std::vector<std::string>{"c:\\fs\\one.bgl", "c:\\fs\\two.bgl", "c:\\fs\\one.bgl", ""}));
    EXPECT_EQ(fixture.State.AirspaceFileListCount, 3);
    EXPECT_EQ(Departure().Count, 0);  // list mode decodes nothing
}

TEST_F(BoundaryDecoderTest, ItemsOfATakenAirspaceInFileOrder) {
    fixture.Read(Boundary_File({{BoundaryGroupDesc{{AirspaceEntryDesc{{
        NameItem{"lost before the box"},
        PointItem{kAirspaceLine, 1, 1},
        FrequencyItem{Mhz_To_Raw(121.5), "lost"},
        BoxItem{45.5, 5.5, 47, 7},
        NameItem{"GENEVA"},
        NameItem{"TMA"},
        StartItem{46.5, 5.75, 1500, 9500},
        PointItem{kAirspaceLine, 46.6, 6.2},
        RawRecord{kAirspaceUnused, std::vector<uint8_t>(8, 0xFF)},  // stepped over
        PointItem{kAirspaceCentre, 46.25, 6.1},
        PointItem{kAirspaceClockwiseArc, 46.0, 6.3},
        PointItem{kAirspaceCounterClockwiseArc, 45.9, 6.2},
        CircleItem{12, 0, 4500},
        FrequencyItem{Mhz_To_Raw(118.1), "GENEVA APP"},
        FrequencyItem{0x1A00000, "unreadable"},  // hexadecimal letters: skipped
        FrequencyItem{Mhz_To_Raw(127.05), "GENEVA INFO"},
        FrequencyItem{Mhz_To_Raw(136.0), "GENEVA DEP"},
        EndItem{},
        PointItem{kAirspaceLine, 2, 2},  // after the end item
    }}}}}}));
    ASSERT_EQ(Departure().Count, 1);
    ASSERT_EQ(Departure().Items.size(), 2u);
    EXPECT_EQ(Departure().Items[1], AirspaceRecord{});
    EXPECT_EQ(Destination().Count, 0);
    const AirspaceRecord& r = Departure().Items[0];
    EXPECT_EQ(r.AirspaceName, "GENEVA  TMA");
    EXPECT_EQ(r.FrequencyText, "118.1 Mhz  127.05 Mhz  136 Mhz  ");
    EXPECT_EQ(r.FrequencyLabel, "GENEVA DEP");
    EXPECT_EQ(r.MinAltitude, 0);  // the circle came last
    EXPECT_EQ(r.MaxAltitude, 4500);
    EXPECT_EQ(r.ClassText, "");
    const std::vector<AirspacePoint> points{
        {kStartPoint, 46.5, 5.75, 0}, {kLine, 46.6, 6.2, 0},           {kCentre, 46.25, 6.1, 0},
        {kClockwiseArc, 46.0, 6.3, 0}, {kCounterClockwiseArc, 45.9, 6.2, 0}, {kCircle, 0, 0, 12},
        {},  // the spare slot
    };
    EXPECT_EQ(r.PointCount, 6);
    EXPECT_EQ(r.Points, points);
    // The centre: halfway along the box's diagonal from its north-west corner.
    EXPECT_NEAR(r.CentreLat, 46.25, 0.02);
    EXPECT_NEAR(r.CentreLon, 6.25, 0.02);
}

TEST_F(BoundaryDecoderTest, BoxEdgesAreStrict) {
    struct Case {
        BoxItem box;
        bool taken;
    } cases[] = {
        {{46.0, 6.0, 46.5, 6.5}, true},
        {{kDepLat, 6.0, 46.5, 6.5}, false},   // on the south edge
        {{46.0, 6.0, kDepLat, 6.5}, false},   // on the north edge
        {{46.0, kDepLon, 46.5, 6.5}, false},  // on the west edge
        {{46.0, 6.0, 46.5, kDepLon}, false},  // on the east edge
        {{46.23996, 6.0, 46.5, 6.5}, false},  // rounded to 4 decimals: 46.24
        {{46.23994, 6.0, 46.5, 6.5}, true},   // 46.2399
        {{46.0, 6.0, 46.5, -170}, false},     // across the 180 meridian: west greater than east
        {{47.0, 6.0, 46.0, 6.5}, false},      // south greater than north
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.box.South) + " " + std::to_string(c.box.West) + " " + std::to_string(c.box.North) +
                     " " + std::to_string(c.box.East));
        fixture.State.DepartureAirspaces = {};
        fixture.Read(Boundary_File({{BoundaryGroupDesc{{AirspaceEntryDesc{{c.box}}}}}}));
        EXPECT_EQ(Departure().Count, c.taken ? 1 : 0);
    }
}

TEST_F(BoundaryDecoderTest, EachBoxOpensItsOwnRecordForEachAirport) {
    fixture.Read(Boundary_File({{BoundaryGroupDesc{{AirspaceEntryDesc{{
        Box_Around(kDepLat, kDepLon, 1), NameItem{"dep only"},
        BoxItem{40, 0, 50, 10},  // holds both airports
        NameItem{"both"}, PointItem{kAirspaceCentre, 45, 6.5},
        Box_Around(0, 0, 1),  // holds neither: the items go on to the last records
        NameItem{"still both"},
    }}}}}}));
    ASSERT_EQ(Departure().Count, 2);
    ASSERT_EQ(Destination().Count, 1);
    EXPECT_EQ(Departure().Items[0].AirspaceName, "dep only");
    EXPECT_EQ(Departure().Items[0].PointCount, 0);
    EXPECT_EQ(Departure().Items[1].AirspaceName, "both  still both");
    EXPECT_EQ(Departure().Items[1], Destination().Items[0]);
    EXPECT_EQ(Departure().Items[1].PointCount, 1);
}

TEST_F(BoundaryDecoderTest, SameAirportTwiceFillsBothListsAlike) {
    fixture.Search_Mode(kDepLat, kDepLon, kDepLat, kDepLon);
    fixture.Read(Boundary_File({{BoundaryGroupDesc{{Named_Around_Departure("A"), Named_Around_Departure("B")}}}}));
    EXPECT_EQ(Departure().Count, 2);
    EXPECT_EQ(Departure(), Destination());
}

TEST_F(BoundaryDecoderTest, EntryAfterAGroupIsReachedByTheWalkOfEveryGroupBeforeIt) {
    fixture.Read(Boundary_File({{
        BoundaryGroupDesc{{Named_Around_Departure("A1"), RawRecord{0x30001, {}}, Named_Around_Departure("A2")}},
        Named_Around_Departure("S1"),
        BoundaryGroupDesc{{Named_Around_Departure("B1"), RawRecord{1, {4, 0, 0, 0}}}},  // a nested group is stepped over
        RawRecord{0x30001, std::vector<uint8_t>(16)},
        Named_Around_Departure("S2"),
        BoundaryGroupDesc{{Named_Around_Departure("C1")}},
        Named_Around_Departure("S3"),
    }}));
    // Each walk steps over the later groups whole, and takes the entries
    // standing between them.
    EXPECT_EQ(Departure_Names(), (std::vector<std::string>{
                                     "A1", "A2", "S1", "S2", "S3",  // the first group's walk
                                     "B1", "S2", "S3",              // the second's
                                     "C1", "S3",                    // the third's
                                 }));
}

// G empty groups before E entries: the walk of each group takes all E, G x E
// records in all. A file whose walks would append more than the bound keeps
// what came before it and is damaged from there.
TEST_F(BoundaryDecoderTest, RepeatedOutputIsBoundedPerFile) {
    auto file_of = [](int groups, int entries, const std::string& name) {
        std::vector<SectionRecord> records(static_cast<size_t>(groups), BoundaryGroupDesc{});
        for (int e = 0; e < entries; ++e) records.push_back(Named_Around_Departure(name + std::to_string(e)));
        return Boundary_File({records});
    };
    // 1000 x 1000 would be a million records: the first 100 walks fit.
    fixture.Read(file_of(1000, 1000, "E"));
    ASSERT_EQ(Departure().Count, kMostAirspaceRecordsPerFile);
    for (int32_t i = 0; i < Departure().Count; i += 997)
        EXPECT_EQ(Departure().Items[static_cast<size_t>(i)].AirspaceName, "E" + std::to_string(i % 1000)) << i;
    EXPECT_EQ(Departure().Items.back(), AirspaceRecord{});  // the spare
    EXPECT_TRUE(fixture.File.Overrun);

    // Few records with large texts are bounded by what they hold.
    fixture = ScanFixture();
    fixture.Search_Mode(kDepLat, kDepLon, kDestLat, kDestLon);
    fixture.Read(file_of(2000, 1, std::string(60000, 'N')));
    int64_t text_bytes = 0;
    for (int32_t i = 0; i < Departure().Count; ++i) text_bytes += Departure().Items[static_cast<size_t>(i)].AirspaceName.size();
    EXPECT_GT(Departure().Count, 500);
    EXPECT_LT(Departure().Count, 2000);
    EXPECT_LE(text_bytes, kMostAirspaceBytesPerFile);
    EXPECT_TRUE(fixture.File.Overrun);

    // Below the bound nothing changes: 300 x 300 gives all 90,000.
    fixture = ScanFixture();
    fixture.Search_Mode(kDepLat, kDepLon, kDestLat, kDestLon);
    fixture.Read(file_of(300, 300, "F"));
    EXPECT_EQ(Departure().Count, 90000);
    EXPECT_FALSE(fixture.File.Overrun);
}

TEST_F(BoundaryDecoderTest, SectionWalkTakesWhatEachGroupWalkTakesAlone) {
    // Groups whose records do not tile them: the walks of later groups do not
    // meet the first walk at the group boundaries.
    std::vector<SectionRecord> records;
    std::vector<int64_t> group_starts;
    for (int g = 0; g < 6; ++g) {
        BoundaryGroupDesc group;
        group.Records.push_back(Named_Around_Departure("G" + std::to_string(g)));
        if (g % 2 == 1) group.Records.push_back(RawRecord{0x30001, std::vector<uint8_t>(8), 12});  // 4 bytes beyond its own
        group.Records.push_back(RawRecord{0x30001, std::vector<uint8_t>(4)});
        records.push_back(group);
        records.push_back(Named_Around_Departure("S" + std::to_string(g)));
    }
    BglFile file;
    const int32_t section = Add_Boundary_Section(file, {records});
    fixture.Read(file.Bytes());
    const AirspaceList whole = Departure();
    EXPECT_GT(whole.Count, 12);

    // The same walks one at a time, each from a fresh start.
    fixture.State.DepartureAirspaces = {};
    fixture.State.DestinationAirspaces = {};
    const SceneryScanContext context = fixture.Context();
    int64_t at = section;
    RecordHeader header;
    while (Read_Record_Header(fixture.File, at, header) && header.Type == kBoundaryRecord) {
        RecordHeader first;
        if (Read_Long(fixture.File, at + 8) == kBoundaryGroup && Read_Record_Header(fixture.File, at + 16, first))
            Read_Boundary_Group(context, at + 16, first);
        at = Next_Record(fixture.File, at, header.Size);
    }
    EXPECT_EQ(Departure(), whole);
}

TEST_F(BoundaryDecoderTest, ReadAirspaceAppendsToTheLists) {
    BglFile file;
    const int32_t section = Add_Boundary_Section(file, {{Named_Around_Departure("ONE")}});
    fixture.File.Assign(file.Bytes());
    Read_Airspace(fixture.Context(), section);
    Read_Airspace(fixture.Context(), section);
    EXPECT_EQ(Departure_Names(), (std::vector<std::string>{"ONE", "ONE"}));
}

// Damage stops the file where it lies: what was taken before stays.
TEST_F(BoundaryDecoderTest, DamagedItemsStopTheFileKeepingWhatCameBefore) {
    const int32_t kMin = std::numeric_limits<int32_t>::min();
    struct Case {
        const char* what;
        AirspaceItem item;
    } cases[] = {
        {"item size -8", RawRecord{kAirspaceUnused, {}, -8}},
        {"item size far below", RawRecord{kAirspaceUnused, {}, kMin}},
        {"item size past the end", RawRecord{kAirspaceUnused, {}, 1 << 30}},
        {"name of negative length", RawRecord{kAirspaceName, std::vector<uint8_t>(8, 'X'), -1}},
        {"frequency text of negative length", RawRecord{kAirspaceFrequency, {0x00, 0x10, 0x18, 0x01, 0, 0, 0, 0}, 4}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fixture.State.DepartureAirspaces = {};
        fixture.Read(Boundary_File({{BoundaryGroupDesc{{
            AirspaceEntryDesc{{Box_Around(kDepLat, kDepLon, 1), NameItem{"KEPT"}, c.item, NameItem{"LOST"}}},
            Named_Around_Departure("LOST"),
        }}}}));
        EXPECT_EQ(Departure_Names(), std::vector<std::string>{"KEPT"});
        EXPECT_TRUE(fixture.File.Overrun);
    }
}

TEST_F(BoundaryDecoderTest, DamagedRecordsStopTheWalks) {
    const int32_t kMax = std::numeric_limits<int32_t>::max();
    struct Case {
        const char* what;
        SectionRecord damaged;
    } cases[] = {
        {"block size -8", RawRecord{0x30001, {}, -8}},
        {"block size far below", RawRecord{0x30001, {}, std::numeric_limits<int32_t>::min()}},
        {"block size past the end", RawRecord{0x30001, {}, kMax}},
        {"record too short for its subtype", RawRecord{1, {}, 1 << 20}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fixture.State.DepartureAirspaces = {};
        fixture.Read(Boundary_File({{BoundaryGroupDesc{{Named_Around_Departure("KEPT")}}, c.damaged,
                                     BoundaryGroupDesc{{Named_Around_Departure("LOST")}}}}));
        EXPECT_EQ(Departure_Names(), std::vector<std::string>{"KEPT"});
        EXPECT_TRUE(fixture.File.Overrun);
    }
}

TEST_F(BoundaryDecoderTest, EveryTruncationEndsCleanly) {
    const std::vector<uint8_t> full = Boundary_File({{
        BoundaryGroupDesc{{AirspaceEntryDesc{{Box_Around(kDepLat, kDepLon, 1), NameItem{"N"}, StartItem{46, 6, 0, 100},
                                              CircleItem{5, 0, 200}, FrequencyItem{Mhz_To_Raw(120.1), "L"}}}}},
        Named_Around_Departure("S"),
    }});
    fixture.Read(full);
    const AirspaceList whole = Departure();
    ASSERT_EQ(whole.Count, 2);
    for (size_t length = 0; length < full.size(); ++length) {
        SCOPED_TRACE(length);
        ScanFixture cut;
        cut.Search_Mode(kDepLat, kDepLon, kDestLat, kDestLon);
        cut.Read(std::vector<uint8_t>(full.begin(), full.begin() + static_cast<long>(length)));
        const AirspaceList& got = cut.State.DepartureAirspaces;
        ASSERT_LE(got.Count, 2);
        // Points come out in order: a prefix of the whole file's.
        for (int32_t i = 0; i < got.Count; ++i) {
            const AirspaceRecord& r = got.Items[static_cast<size_t>(i)];
            const AirspaceRecord& w = whole.Items[static_cast<size_t>(i)];
            ASSERT_LE(r.PointCount, w.PointCount);
            for (int32_t p = 0; p < r.PointCount; ++p) EXPECT_EQ(r.Points[static_cast<size_t>(p)], w.Points[static_cast<size_t>(p)]);
        }
    }
}

}  // namespace
}  // namespace tarmaq

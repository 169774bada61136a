#include "scenery/bgl_header.h"

#include <gtest/gtest.h>

#include <limits>

#include "testing/airport_section_writer.h"
#include "testing/boundary_section_writer.h"
#include "testing/scan_fixture.h"

namespace tarmaq {
namespace {

using namespace tarmaq::testing;

AirportDesc Airport(const std::string& name) { return AirportDesc{.Name = name, .Records = {IcaoDesc{name.substr(0, 4)}}}; }

// A boundary section with one group, so that a file's being listed shows its
// boundary section was read.
BoundarySectionDesc One_Group() { return {{BoundaryGroupDesc{{AirspaceEntryDesc{{Box_Around(0, 0, 1)}}}}}}; }

std::vector<std::string> Names(const ScanFixture& f) {
    std::vector<std::string> names;
    for (int32_t i = 0; i < f.State.AirportDbCount; ++i) names.emplace_back(f.State.AirportDb.Name(static_cast<size_t>(i)));
    return names;
}

class BglHeaderTest : public ::testing::Test {
protected:
    BglHeaderTest() { fixture.Build_Mode(); }
    ScanFixture fixture;
};

TEST_F(BglHeaderTest, AirportsAppendedInIndexOrderAcrossBlocks) {
    AirportDesc unmarked = Airport("UNMARKED");
    unmarked.Marker8 = 0;
    AirportDesc other_data = Airport("OTHERDATA");
    other_data.DataType = 0x50002;
    AirportDesc nameless = Airport("");  // entry size 8: empty name
    AirportDesc no_data = Airport("NODATA");
    no_data.DataOffset = 0;
    AirportDesc before_file = Airport("BEFOREFILE");
    before_file.DataOffset = -100;
    fixture.Read(Airport_File({{
        IndexBlockDesc{{Airport("ALPHA"), RawRecord{0x30003, std::vector<uint8_t>(12)}, Airport("BRAVO")}},
        IndexBlockDesc{{unmarked, other_data, no_data, before_file, nameless, Airport("CHARLIE")}},
    }}));
    EXPECT_EQ(Names(fixture), (std::vector<std::string>{"ALPHA", "BRAVO", "", "CHARLIE"}));
    ASSERT_EQ(fixture.State.AirportDb.size(), 5u);  // with the spare element
    EXPECT_EQ(fixture.State.AirportDb.Records()[4], AirportRecord{});
    EXPECT_EQ(fixture.State.AirportDb.Records()[1].Icao, "BRAV");  // each was decoded
    EXPECT_FALSE(fixture.File.Overrun);
}

TEST_F(BglHeaderTest, SecondFileAppendsAfterTheFirstAndSearchAppendsNothing) {
    fixture.Read(Airport_File(One_Block({Airport("ONE")})));
    fixture.Read(Airport_File(One_Block({Airport("TWO"), Airport("ONE")})));
    EXPECT_EQ(Names(fixture), (std::vector<std::string>{"ONE", "TWO", "ONE"}));
    fixture.Search_Mode(0, 0, 0, 0);
    BglFile file;
    Add_Airport_Section(file, One_Block({Airport("THREE")}));
    Add_Boundary_Section(file, One_Group());
    fixture.Read(file.Bytes());
    EXPECT_EQ(fixture.State.AirportDbCount, 3);
    EXPECT_EQ(fixture.State.DepartureAirspaces.Count, 1);  // the boundary section was decoded
}

// The frequencies of airports, ILS and airspaces are written with the
// program's decimal separator.
TEST_F(BglHeaderTest, FrequencyTextsUseTheDecimalSeparator) {
    AirportDesc field{.Name = "Field", .Records = {
        PositionDesc{0, 0}, IcaoDesc{"FLD"}, FrequencyDesc{1, Mhz_To_Raw(118.1)},
        RunwayDesc{.LengthFt = 5000, .Number = 9},
        IlsDesc{.TrueHeading = 90, .FrequencyRaw = Mhz_To_Raw(110.35), .Ident = "IFL"}}};
    BglFile file;
    Add_Airport_Section(file, One_Block({field}));
    Add_Boundary_Section(file, {{BoundaryGroupDesc{{AirspaceEntryDesc{
        {Box_Around(0, 0, 1), FrequencyItem{Mhz_To_Raw(119.25), "TWR"}}}}}}});
    fixture.State.DecimalSeparator = ",";
    fixture.Read(file.Bytes());
    ASSERT_EQ(fixture.State.AirportDbCount, 1);
    EXPECT_EQ(fixture.State.AirportDb.Records()[0].AtisFreq, "118,1");
    EXPECT_EQ(fixture.State.AirportDb.Records()[0].Ils.at(0).Frequency, "110,35");
    fixture.Search_Mode(0, 0.1, 0, 0.1);
    fixture.Read(file.Bytes());
    ASSERT_EQ(fixture.State.DepartureAirspaces.Count, 1);
    EXPECT_EQ(fixture.State.DepartureAirspaces.Items[0].FrequencyText, "119,25 Mhz  ");
}

TEST_F(BglHeaderTest, HeaderMarkerAndSectionOffsets) {
    struct Case {
        int32_t marker;
        bool airports, boundaries;
        int32_t expected_airports, expected_files;
    } cases[] = {
        {1, true, true, 1, 1}, {0, true, true, 0, 0}, {2, true, true, 0, 0},
        {1, false, true, 0, 1}, {1, true, false, 1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.marker) + (c.airports ? " airports" : "") + (c.boundaries ? " boundaries" : ""));
        fixture = ScanFixture();
        fixture.Build_Mode();
        BglFile file(true, c.marker);
        Add_Airport_Section(file, One_Block({Airport("ONE")}));
        Add_Boundary_Section(file, One_Group());
        if (!c.airports) file.Set_Airport_Section(0);
        if (!c.boundaries) file.Set_Boundary_Section(0);
        fixture.Read(file.Bytes());
        EXPECT_EQ(fixture.State.AirportDbCount, c.expected_airports);
        EXPECT_EQ(fixture.State.AirspaceFileListCount, c.expected_files);
    }
}

TEST_F(BglHeaderTest, ExtraSlotOfABlockIsExamined) {
    // N = 2 and a block after: the third slot lies on the next block's header
    // and adds nothing.
    fixture.Read(Airport_File({{IndexBlockDesc{{Airport("A1"), Airport("A2")}}, IndexBlockDesc{{Airport("B1")}}}}));
    EXPECT_EQ(Names(fixture), (std::vector<std::string>{"A1", "A2", "B1"}));
    // N = 1 with two entries: the extra slot is the second entry, and it is an airport's.
    fixture = ScanFixture();
    fixture.Build_Mode();
    fixture.Read(Airport_File({{IndexBlockDesc{{Airport("A1"), Airport("A2"), Airport("A3")}, 1}}}));
    EXPECT_EQ(Names(fixture), (std::vector<std::string>{"A1", "A2"}));
}

TEST_F(BglHeaderTest, ChainEndingWithTheFileLeavesTheBoundarySectionRead) {
    // Boundary section first, then an index block of entries that are no
    // airport's, the last bytes of the file: its extra slot and the next
    // block header would lie past the end.
    BglFile file;
    Add_Boundary_Section(file, One_Group());
    Add_Airport_Section(file, One_Block({}));
    fixture.Read(file.Bytes());
    EXPECT_EQ(fixture.State.AirspaceFileListCount, 1);
    EXPECT_FALSE(fixture.File.Overrun);

    AirportSectionDesc other_only{{IndexBlockDesc{{RawRecord{0x30003, {}}}}}};
    BglFile second;
    Add_Boundary_Section(second, One_Group());
    Add_Airport_Section(second, other_only);
    fixture.CurrentFile = "second.bgl";
    fixture.Read(second.Bytes());
    EXPECT_EQ(fixture.State.AirspaceFileListCount, 2);
    EXPECT_FALSE(fixture.File.Overrun);
}

// The extra slot after the last index block lies on whatever follows the
// chain: here the end of the file, with 0 to 8 bytes left. Its size word is no
// step of the walk, and fewer bytes than a header are padding: every row
// lists every airport and reads the boundary section before the chain.
TEST_F(BglHeaderTest, BytesAfterTheLastIndexBlockAreNoDamage) {
    const int32_t sizes[] = {16, -1, -16, std::numeric_limits<int32_t>::min()};
    for (int32_t size : sizes) {
        for (size_t trailing : {0, 2, 4, 8}) {
            SCOPED_TRACE("size word " + std::to_string(size) + ", " + std::to_string(trailing) + " bytes");
            fixture = ScanFixture();
            fixture.Build_Mode();
            ByteWriter slot;
            slot.I32(0);  // a type word that is no entry's and no block's
            slot.I32(size);
            AirportSectionDesc section{{IndexBlockDesc{{Airport("ONE"), Airport("TWO")}}, IndexBlockDesc{{Airport("THREE")}}}};
            section.DataBlocksFirst = true;
            section.AfterBlocks.assign(slot.Bytes.begin(), slot.Bytes.begin() + static_cast<long>(trailing));
            BglFile file;
            Add_Boundary_Section(file, One_Group());
            Add_Airport_Section(file, section);
            fixture.Read(file.Bytes());
            EXPECT_EQ(Names(fixture), (std::vector<std::string>{"ONE", "TWO", "THREE"}));
            EXPECT_EQ(fixture.State.AirspaceFileListCount, 1);
            EXPECT_FALSE(fixture.File.Overrun);
        }
    }
}

// A section ending the file with fewer bytes after its last record than a
// record header ends quietly: the padding is no damage.
TEST_F(BglHeaderTest, PaddingShorterThanAHeaderAfterTheLastRecordEndsTheWalk) {
    for (size_t padding = 0; padding < 8; ++padding) {
        SCOPED_TRACE(std::to_string(padding) + " bytes");
        // A boundary section with no end record, then the padding.
        BoundarySectionDesc boundaries = One_Group();
        boundaries.End.assign(padding, 0);
        fixture = ScanFixture();
        fixture.Search_Mode(0, 0, 0, 0);
        BglFile file;
        Add_Boundary_Section(file, boundaries);
        fixture.Read(file.Bytes());
        EXPECT_EQ(fixture.State.DepartureAirspaces.Count, 1);
        EXPECT_FALSE(fixture.File.Overrun);
    }
}

// Each damage stops the file where it lies: airports before it are kept,
// nothing after it is read, and the boundary section after it is not read.
TEST_F(BglHeaderTest, DamagedIndexStopsTheFileKeepingEarlierAirports) {
    const int32_t kBig = std::numeric_limits<int32_t>::max();
    auto damaged = [](auto change) {
        AirportDesc a = Airport("BAD");
        change(a);
        return a;
    };
    struct Case {
        const char* what;
        IndexBlockDesc block;
    } cases[] = {
        {"data offset past the end", {{Airport("KEPT"), damaged([](AirportDesc& a) { a.DataOffset = 1 << 30; }), Airport("LOST")}}},
        {"entry size -8", {{Airport("KEPT"), damaged([](AirportDesc& a) { a.EntrySize = -8; }), Airport("LOST")}}},
        {"entry size far below", {{Airport("KEPT"), damaged([](AirportDesc& a) { a.EntrySize = std::numeric_limits<int32_t>::min(); }), Airport("LOST")}}},
        {"negative name length", {{Airport("KEPT"), damaged([](AirportDesc& a) { a.EntrySize = 4; }), Airport("LOST")}}},
        {"entry size past the end", {{Airport("KEPT"), damaged([&](AirportDesc& a) { a.EntrySize = kBig; }), Airport("LOST")}}},
        {"count past the entries", {{Airport("KEPT")}, kBig}},
        {"block size -8", {{Airport("KEPT")}, std::nullopt, -8}},
        {"block size past the end", {{Airport("KEPT")}, std::nullopt, kBig}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fixture = ScanFixture();
        fixture.Build_Mode();
        BglFile file;
        Add_Airport_Section(file, {{c.block, IndexBlockDesc{{Airport("LOST")}}}});
        Add_Boundary_Section(file, One_Group());
        fixture.Read(file.Bytes());
        ASSERT_GE(fixture.State.AirportDbCount, 1);
        EXPECT_EQ(fixture.State.AirportDb.Records()[0].Name, "KEPT");
        EXPECT_EQ(fixture.State.AirportDb.Records()[0].Icao, "KEPT");
        for (const std::string& name : Names(fixture)) EXPECT_NE(name, "LOST");
        EXPECT_EQ(fixture.State.AirspaceFileListCount, 0);
        EXPECT_TRUE(fixture.File.Overrun);
    }
}

TEST_F(BglHeaderTest, EveryTruncationOfAFileEndsCleanly) {
    BglFile file;
    Add_Airport_Section(file, One_Block({AirportDesc{.Name = "FULL", .Records = {
        PositionDesc{45, 5}, IcaoDesc{"FULL"}, FrequencyDesc{1, Mhz_To_Raw(118.1)},
        RunwayDesc{.Latitude = 45, .Longitude = 5, .LengthFt = 5000, .Number = 9},
        IlsDesc{.Latitude = 45, .Longitude = 5, .FrequencyRaw = Mhz_To_Raw(110.1), .Ident = "IFUL"},
        TaxiwayGroupDesc{{TaxiPointsBlock{{{0, 1, 1}, {0, 2, 2}}}, SegmentsBlock{{{0, 0, 1, 0}}}, NamesBlock{{"A"}}}},
    }}}));
    const std::vector<uint8_t> full = file.Bytes();
    fixture.Read(full);
    const AirportRecord whole = fixture.State.AirportDb.Records().at(0);
    ASSERT_EQ(whole.TaxiSegments.at(0).Label, "A");
    for (size_t length = 0; length < full.size(); ++length) {
        SCOPED_TRACE(length);
        ScanFixture cut;
        cut.Build_Mode();
        cut.Read(std::vector<uint8_t>(full.begin(), full.begin() + static_cast<long>(length)));
        ASSERT_LE(cut.State.AirportDbCount, 1);
        if (cut.State.AirportDbCount == 0) continue;
        const AirportRecord& a = cut.State.AirportDb.Records()[0];
        EXPECT_EQ(a.Name, "FULL");
        EXPECT_LE(a.RunwayCount, 1);
        EXPECT_LE(a.IlsCount, 1);
        // Whatever was decoded is what the whole file gives. (The image's one
        // zero byte after the end reads as such: a text cut one byte short
        // loses its last character.)
        if (a.IlsCount == 1) {
            EXPECT_EQ(a.Ils[0].Frequency, whole.Ils[0].Frequency);
        }
        if (a.RunwayCount == 1) {
            EXPECT_EQ(a.Runways[0], whole.Runways[0]);
        }
        if (a.TaxiPointCount > 0) {
            EXPECT_EQ(a.TaxiPoints, whole.TaxiPoints);
        }
    }
}

}  // namespace
}  // namespace tarmaq

#include "scenery/airport_decoder.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "scenery/scenery_values.h"
#include "testing/airport_section_writer.h"
#include "testing/scan_fixture.h"

namespace tarmaq {
namespace {

using namespace tarmaq::testing;

// Builds a file holding one airport with the given sub-records and returns
// the decoded record (or fails the test when none was appended).
class AirportDecoderTest : public ::testing::Test {
protected:
    AirportDecoderTest() { fixture.Build_Mode(); }

    const AirportRecord& Decode(std::vector<AirportSubRecord> records) {
        fixture.Read(Airport_File(One_Block({AirportDesc{.Name = "Test Field", .Records = std::move(records)}})));
        EXPECT_EQ(fixture.State.AirportDbCount, 1);
        return fixture.State.AirportDb.Records().at(0);
    }

    ScanFixture fixture;
};

// A position as the file's raw words can hold it.
double Lat(double degrees) { return Raw_To_Latitude(Latitude_To_Raw(degrees)); }
double Lon(double degrees) { return Raw_To_Longitude(Longitude_To_Raw(degrees)); }

// Metres from a runway's centre to an end along a meridian, by the decoder's
// own earth of 40007000 m.
double Metres_North(double from_lat, double to_lat) { return (to_lat - from_lat) * 40007000 / 360; }

TEST_F(AirportDecoderTest, PositionIdentAndFrequenciesFirstOfEachTypeWins) {
    const AirportRecord& a = Decode({
        PositionDesc{45.0, 45.0},
        IcaoDesc{"lfpo"},
        FrequencyDesc{1, 0x1278A00},  // hexadecimal letters: no frequency, the next one fills the field
        FrequencyDesc{1, Mhz_To_Raw(127.85)},
        FrequencyDesc{1, Mhz_To_Raw(128.25)},
        FrequencyDesc{5, Mhz_To_Raw(121.9)},
        FrequencyDesc{6, Mhz_To_Raw(122.8)},
        FrequencyDesc{7, Mhz_To_Raw(121.05)},
        FrequencyDesc{8, Mhz_To_Raw(119.25)},
        FrequencyDesc{9, Mhz_To_Raw(124.35)},
        FrequencyDesc{10, Mhz_To_Raw(132.0)},
        FrequencyDesc{2, Mhz_To_Raw(118.7)},  // types the program does not keep
        FrequencyDesc{4, Mhz_To_Raw(118.8)},
        FrequencyDesc{11, Mhz_To_Raw(118.9)},
        RawRecord{0x10003, std::vector<uint8_t>(8)},  // skipped kinds
        RawRecord{0x10005, {}},
        PositionDesc{46.0, 45.0},  // a later position overwrites the first
    });
    EXPECT_EQ(a.Name, "Test Field");
    EXPECT_EQ(a.Icao, "LFPO");
    EXPECT_DOUBLE_EQ(a.Latitude, Lat(46.0));
    EXPECT_DOUBLE_EQ(a.Longitude, 45.0);
    EXPECT_EQ(a.AtisFreq, "127.85");
    EXPECT_EQ(a.GroundFreq, "121.9");
    EXPECT_EQ(a.Type6Freq, "122.8");
    EXPECT_EQ(a.ClearanceFreq, "121.05");
    EXPECT_EQ(a.ApproachFreq, "119.25");
    EXPECT_EQ(a.DepartureFreq, "124.35");
    EXPECT_EQ(a.CenterFreq, "132");
    EXPECT_EQ(a.RunwayCount, 0);
    EXPECT_TRUE(a.Runways.empty());
}

TEST_F(AirportDecoderTest, RunwayEndsLieHalfTheShortenedLengthFromTheCentre) {
    struct Case {
        int32_t length_ft;
        double half_m;  // metres from the centre to each end
    } cases[] = {
        {10000, 1494},         // 3048 m shortened by 60 m
        {900, 274.32 / 2},     // 274.32 m: not shortened
        {984, 299.9232 / 2},   // just under 300 m
        {1000, (304.8 - 60) / 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.length_ft);
        fixture = ScanFixture();
        fixture.Build_Mode();
        const AirportRecord& a = Decode({RunwayDesc{.Latitude = 45, .Longitude = 45, .TrueHeading = 0, .LengthFt = c.length_ft,
                                                    .WidthFt = 150, .Number = 36}});
        ASSERT_EQ(a.RunwayCount, 1);
        const RunwayRecord& r = a.Runways[0];
        EXPECT_NEAR(Metres_North(r.PrimaryLat, 45), c.half_m, 1e-6);  // heading north: primary end south
        EXPECT_NEAR(Metres_North(45, r.ReciprocalLat), c.half_m, 1e-6);
        EXPECT_DOUBLE_EQ(r.PrimaryLon, 45);
        EXPECT_DOUBLE_EQ(r.ReciprocalLon, 45);
        EXPECT_EQ(r.LengthFt, c.length_ft);  // kept as stored
        EXPECT_EQ(r.WidthFt, 150);
    }
}

TEST_F(AirportDecoderTest, RunwayAcrossTheMeridianOfDateLineWrapsItsEnds) {
    // Heading east at latitude 60, where a degree of longitude is half as long.
    const AirportRecord& a = Decode({RunwayDesc{.Latitude = 60, .Longitude = 179.99, .TrueHeading = 90, .LengthFt = 10000, .Number = 9}});
    const RunwayRecord& r = a.Runways[0];
    const double d_lon = 0.5 * 360 * 2988 / (std::cos(60 * kPi / 180) * 40007000);
    EXPECT_NEAR(r.PrimaryLon, Lon(179.99) - d_lon, 1e-7);
    EXPECT_NEAR(r.ReciprocalLon, Lon(179.99) + d_lon - 360, 1e-7);
    EXPECT_LT(r.ReciprocalLon, -179.9);
}

TEST_F(AirportDecoderTest, DesignationsAndReciprocalNumbers) {
    struct Case {
        int32_t number, designator;
        const char *primary, *reciprocal;
    } cases[] = {
        {36, 0, "36", "18"}, {9, 1, "9L", "27R"}, {36, 1, "36L", "18R"}, {18, 2, "18R", "36L"},
        {4, 3, "4C", "22C"}, {27, 4, "27H", "9H"}, {9, 0, "9", "27"},     {18, 0, "18", "36"},
        {0, 0, "0", "18"},
        // Beyond the designations a runway can have: left empty.
        {37, 0, "", ""}, {99, 1, "", ""}, {-1, 0, "", ""}, {9, 5, "", ""}, {9, -1, "", ""},
    };
    std::vector<AirportSubRecord> runways;
    for (const Case& c : cases)
        runways.push_back(RunwayDesc{.Latitude = 10, .Longitude = 10, .LengthFt = 5000, .Number = c.number, .Designator = c.designator});
    const AirportRecord& a = Decode(runways);
    ASSERT_EQ(a.RunwayCount, static_cast<int32_t>(std::size(cases)));
    ASSERT_EQ(a.Runways.size(), std::size(cases) + 1);  // the spare element
    EXPECT_EQ(a.Runways.back(), RunwayRecord{});
    for (size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(a.Runways[i].PrimaryId, cases[i].primary);
        EXPECT_EQ(a.Runways[i].ReciprocalId, cases[i].reciprocal);
    }
}

TEST_F(AirportDecoderTest, MagneticHeadingsOfBothEndsAndElevation) {
    fixture.State.MagvarGrid.fill(1820);  // 10 degrees east, truncated to 9
    const AirportRecord& a = Decode({RunwayDesc{.Latitude = 45, .Longitude = 5, .TrueHeading = 100, .LengthFt = 8000,
                                                .Number = 10, .ElevationM = 100}});
    const RunwayRecord& r = a.Runways[0];
    EXPECT_EQ(r.PrimaryMagHeading, 91);
    EXPECT_EQ(r.ReciprocalMagHeading, 271);  // true -80 less 9, brought into 0..360
    EXPECT_EQ(r.ElevationFt, 328);
}

TEST_F(AirportDecoderTest, IlsSnapsToTheRunwayEndItsHeadingMatches) {
    fixture.State.MagvarGrid.fill(1820);
    const RunwayDesc runway{.Latitude = 45, .Longitude = 5, .TrueHeading = 100, .LengthFt = 8000, .Number = 10};
    const AirportRecord& a = Decode({
        runway,
        IlsDesc{.Latitude = 44, .Longitude = 4, .TrueHeading = 100.3, .FrequencyRaw = Mhz_To_Raw(110.3), .Ident = "IPRI"},
        IlsDesc{.Latitude = 44, .Longitude = 4, .TrueHeading = 279.6, .FrequencyRaw = Mhz_To_Raw(109.5), .Ident = "IREC"},
        IlsDesc{.Latitude = 44.5, .Longitude = 4.5, .TrueHeading = 45, .FrequencyRaw = 0x110A000, .Ident = "IOWN"},
        IlsDesc{.Latitude = 44, .Longitude = 4, .TrueHeading = 100, .Ident = "NDB", .Kind = 3},  // not an ILS
        FrequencyDesc{1, Mhz_To_Raw(120.0)},
        IlsDesc{.Latitude = 44, .Longitude = 4, .TrueHeading = 100, .Ident = "LATE"},  // not after a runway
    });
    ASSERT_EQ(a.IlsCount, 3);
    ASSERT_EQ(a.Ils.size(), 4u);
    const RunwayRecord& r = a.Runways[0];
    EXPECT_EQ(a.Ils[0].Ident, "IPRI");
    EXPECT_EQ(a.Ils[0].Frequency, "110.3");
    EXPECT_DOUBLE_EQ(a.Ils[0].Latitude, r.PrimaryLat);
    EXPECT_DOUBLE_EQ(a.Ils[0].Longitude, r.PrimaryLon);
    EXPECT_EQ(a.Ils[0].MagHeading, 91);
    EXPECT_EQ(a.Ils[1].Ident, "IREC");
    EXPECT_DOUBLE_EQ(a.Ils[1].Latitude, r.ReciprocalLat);
    EXPECT_DOUBLE_EQ(a.Ils[1].Longitude, r.ReciprocalLon);
    EXPECT_EQ(a.Ils[1].MagHeading, 271);
    EXPECT_EQ(a.Ils[2].Ident, "IOWN");
    EXPECT_DOUBLE_EQ(a.Ils[2].Latitude, Lat(44.5));
    EXPECT_EQ(a.Ils[2].Frequency, "");  // hexadecimal letters
    EXPECT_EQ(a.Ils[2].MagHeading, 36);
    EXPECT_EQ(a.AtisFreq, "120");  // the main loop went on after the ILS run
}

TEST_F(AirportDecoderTest, TaxiwayGroupOfAllFourBlocksWithNames) {
    const AirportRecord& a = Decode({
        PositionDesc{45.0, 5.0},
        RunwayDesc{.Latitude = 45, .Longitude = 5, .TrueHeading = 90, .LengthFt = 8000, .Number = 9, .Designator = 1},
        TaxiwayGroupDesc{{
            TaxiPointsBlock{{{7, 0, 0}, {1, 1000, 0}, {2, 0, -500}, {3, -250.5f, 400}}},
            ParkingBlock{{{100, 50, 10, 12, 5}, {0, 0, 20, 2, 3, 4}, {0, 0, 5, 38, 7}}},
            SegmentsBlock{{
                {0, 0, 1, 1},  // named B
                {0, 1, 2, 0},  // named A
                {0, 2, 3, 9},  // index beyond the names: keeps "9"
                {1, 0, 1, 0},  // on runway 0
                {1, 1, 2, 3},  // no runway 3 decoded: keeps "3"
                {2, 3, 0, 2},  // to a parking spot: the index text
            }},
            NamesBlock{{"A", "B", "LONGNAMEXYZ"}},
            // Anything after the names block is not read.
            TaxiPointsBlock{{{9, 0, 0}}},
        }},
    });
    ASSERT_EQ(a.TaxiPointCount, 4);
    ASSERT_EQ(a.TaxiPoints.size(), 4u);  // exactly count elements
    EXPECT_EQ(a.TaxiPoints[0], (TaxiPoint{7, 45.0, Lon(5.0)}));
    const MovedPoint east = Offset_To_Position(45, Lon(5), 1000, 0);
    EXPECT_EQ(a.TaxiPoints[1], (TaxiPoint{1, 45.0, east.Longitude}));
    EXPECT_NEAR(a.TaxiPoints[1].Longitude - 5, 1000.0 / 1852 / 60 / std::cos(45 * kPi / 180), 1e-5);
    EXPECT_NEAR(a.TaxiPoints[2].Latitude - 45, -500.0 / 1852 / 60, 1e-6);
    EXPECT_DOUBLE_EQ(a.TaxiPoints[2].Longitude, Lon(5.0));
    const MovedPoint both = Offset_To_Position(45, Lon(5), -250.5, 400);
    EXPECT_EQ(a.TaxiPoints[3], (TaxiPoint{3, both.Latitude, both.Longitude}));

    ASSERT_EQ(a.ParkingCount, 3);
    ASSERT_EQ(a.Parking.size(), 3u);
    EXPECT_EQ(a.Parking[0].Label, "GATE A 5");
    EXPECT_EQ(a.Parking[0].RadiusFt, 33);  // 32.8 ft
    EXPECT_DOUBLE_EQ(a.Parking[0].Latitude, Offset_To_Position(45, Lon(5), 100, 50).Latitude);
    EXPECT_EQ(a.Parking[1].Label, "N PARKING 3");  // the spot type bits are not part of the name
    EXPECT_EQ(a.Parking[1].RadiusFt, 66);
    EXPECT_EQ(a.Parking[2].Label, " 7");  // a name code beyond the table names nothing

    ASSERT_EQ(a.TaxiSegmentCount, 6);
    ASSERT_EQ(a.TaxiSegments.size(), 6u);
    EXPECT_EQ(a.TaxiSegments[0], (TaxiSegment{0, 0, 1, "B"}));
    EXPECT_EQ(a.TaxiSegments[1].Label, "A");
    EXPECT_EQ(a.TaxiSegments[2].Label, "9");
    EXPECT_EQ(a.TaxiSegments[3], (TaxiSegment{1, 0, 1, "Runway 9L"}));
    EXPECT_EQ(a.TaxiSegments[4].Label, "3");
    EXPECT_EQ(a.TaxiSegments[5], (TaxiSegment{2, 3, 0, "2"}));
}

TEST_F(AirportDecoderTest, TaxiBlocksReplaceEarlierOnesAndEmptyBlocksKeepThem) {
    const AirportRecord& a = Decode({
        // No position decoded yet: offsets apply to 0, 0.
        TaxiwayGroupDesc{{TaxiPointsBlock{{{1, 0, 0}, {2, 0, 0}}}, ParkingBlock{{{0, 0, 1, 1, 1}}}, RawTaxiBlock{0, 99, {}}}},
        PositionDesc{45.0, 5.0},
        TaxiwayGroupDesc{{TaxiPointsBlock{{{3, 0, 1852}}}, ParkingBlock{}, SegmentsBlock{}, NamesBlock{}}},
    });
    ASSERT_EQ(a.TaxiPointCount, 1);  // the second block replaced the first
    EXPECT_EQ(a.TaxiPoints[0].Flags, 3);
    EXPECT_NEAR(a.TaxiPoints[0].Latitude, 45 + 1.0 / 60, 1e-6);
    ASSERT_EQ(a.ParkingCount, 1);  // the empty block kept the earlier one
    EXPECT_DOUBLE_EQ(a.Parking[0].Latitude, 0);
    EXPECT_EQ(a.Parking[0].Label, "PARKING 1");
    EXPECT_EQ(a.TaxiSegmentCount, 0);
    EXPECT_TRUE(a.TaxiSegments.empty());
}

// Segment labels are the name indexes unless a names block of the same or a
// later group names them, however the group ends.
TEST_F(AirportDecoderTest, SegmentLabelsWithoutNamesOrWithNamesOfALaterGroup) {
    const SegmentsBlock segments{{{0, 0, 1, 1}, {0, 1, 0, 5}, {1, 0, 1, 0}}};
    struct Case {
        const char* what;
        std::vector<AirportSubRecord> records;
        std::vector<std::string> labels;
    };
    const Case cases[] = {
        {"no names block", {TaxiwayGroupDesc{{segments}}}, {"1", "5", "0"}},
        {"names in a later group",
         {TaxiwayGroupDesc{{segments}}, TaxiwayGroupDesc{{NamesBlock{{"A", "B"}}}}},
         {"B", "5", "0"}},
        {"a names block the file cannot hold", {TaxiwayGroupDesc{{segments, RawTaxiBlock{1000, 8, {}}}}}, {"1", "5", "0"}},
        {"a block of unknown entries ends the group", {TaxiwayGroupDesc{{segments, RawTaxiBlock{0, 99, {}}}}}, {"1", "5", "0"}},
    };
    for (const Case& c : cases) {
        fixture = ScanFixture{};
        fixture.Build_Mode();
        const AirportRecord& a = Decode(c.records);
        ASSERT_EQ(a.TaxiSegments.size(), c.labels.size()) << c.what;
        for (size_t i = 0; i < c.labels.size(); ++i) EXPECT_EQ(a.TaxiSegments[i].Label, c.labels[i]) << c.what << " " << i;
    }
}

TEST(ParkingLabel, NameCodeAndNumberFromThePackedWord) {
    struct Case {
        int32_t packed;
        const char* label;
    } cases[] = {
        {(5 << 7) | 12, "GATE A 5"},   {(3 << 7) | 1, "PARKING 3"},  {(1 << 7) | 37, "GATE Z 1"},
        {(2 << 7) | 11, "DOCK 2"},     {(8191 << 7) | 10, "GATE 8191"},
        {(1 << 20) | (4 << 7) | 9, "NW PARKING 4"},  // spot type bits
        {static_cast<int32_t>(0xFF000000u | (6 << 7) | 13), "GATE B 6"},  // top byte not used
        {(7 << 7) | 0, " 7"},  {(7 << 7) | 38, " 7"},
        {(1 << 7) | 64, " 2"},  // codes 64..127 round the number up and leave a code below 0
    };
    for (const Case& c : cases) EXPECT_EQ(Parking_Label(c.packed), c.label) << c.packed;
}

TEST_F(AirportDecoderTest, UnknownTypeEndsTheAirport) {
    const AirportRecord& a = Decode({IcaoDesc{"ABCD"}, RawRecord{0x7777, {}}, IcaoDesc{"WXYZ"}});
    EXPECT_EQ(a.Icao, "ABCD");
}

// Damaged data: what came before the damage stays, nothing after it is read.
TEST_F(AirportDecoderTest, AbsurdTaxiCountsStopTheFileWithoutAllocating) {
    const int32_t counts[] = {std::numeric_limits<int32_t>::max(), 1 << 28, 3};
    const int32_t sizes[] = {12, 20, 32, 8};
    for (int32_t count : counts)
        for (int32_t size : sizes) {
            SCOPED_TRACE(std::to_string(count) + " x " + std::to_string(size));
            fixture = ScanFixture();
            fixture.Build_Mode();
            // Two entries' worth of bytes, then the end of the file.
            BglFile file;
            Add_Airport_Section(file, One_Block({AirportDesc{.Name = "Big", .Records = {
                IcaoDesc{"BIGA"},
                TaxiwayGroupDesc{{TaxiPointsBlock{{{1, 0, 0}}}, RawTaxiBlock{count, size, std::vector<uint8_t>(2 * size)}}},
            }}}));
            std::vector<uint8_t> bytes = file.Bytes();
            bytes.resize(bytes.size() - 8);  // drop the end word: the block reaches the end of the file
            fixture.Read(bytes);
            ASSERT_EQ(fixture.State.AirportDbCount, 1);
            const AirportRecord& a = fixture.State.AirportDb.Records()[0];
            EXPECT_EQ(a.Icao, "BIGA");
            EXPECT_EQ(a.TaxiPointCount, 1);  // the first block stays; the damaged one made nothing
            EXPECT_EQ(a.ParkingCount + a.TaxiSegmentCount, 0);
            EXPECT_TRUE(fixture.File.Overrun);
        }
}

TEST_F(AirportDecoderTest, DamagedSubRecordsStopReading) {
    struct Case {
        const char* what;
        AirportSubRecord damaged;
    } cases[] = {
        {"size -8 would stand still", RawRecord{0x10003, {}, -8}},
        {"size far below", RawRecord{0x10003, {}, std::numeric_limits<int32_t>::min()}},
        {"size beyond the file", RawRecord{0x10003, {}, 1 << 30}},
        {"ident of negative length", RawRecord{0x10006, std::vector<uint8_t>(4, 'A'), -4}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fixture = ScanFixture();
        fixture.Build_Mode();
        const AirportRecord& a = Decode({IcaoDesc{"KEPT"}, FrequencyDesc{1, Mhz_To_Raw(118.1)}, c.damaged,
                                         FrequencyDesc{5, Mhz_To_Raw(121.9)}, IcaoDesc{"LOST"}});
        EXPECT_EQ(a.Icao, "KEPT");
        EXPECT_EQ(a.AtisFreq, "118.1");
        EXPECT_EQ(a.GroundFreq, "");
        EXPECT_EQ(a.RunwayCount, 0);
        EXPECT_TRUE(fixture.File.Overrun);
    }
}

TEST_F(AirportDecoderTest, RunwayCutByTheEndOfTheFileIsNotAdded) {
    std::vector<uint8_t> bytes = Airport_File(One_Block({AirportDesc{.Name = "Cut", .Records = {
        IcaoDesc{"CUTS"}, RunwayDesc{.Latitude = 1, .Longitude = 1, .LengthFt = 3000, .Number = 5}}}}));
    bytes.resize(bytes.size() - 8 - 10);  // the end word and the runway's last fields
    fixture.Read(bytes);
    ASSERT_EQ(fixture.State.AirportDbCount, 1);
    EXPECT_EQ(fixture.State.AirportDb.Records()[0].Icao, "CUTS");
    EXPECT_EQ(fixture.State.AirportDb.Records()[0].RunwayCount, 0);
    EXPECT_TRUE(fixture.File.Overrun);
}

// An ILS record of size 40 to 47 ends before its identifier yet holds every
// other field: it is kept with an empty identifier and the airport goes on.
TEST_F(AirportDecoderTest, IlsTooShortForItsIdentKeepsTheIlsWithAnEmptyIdent) {
    for (int32_t size : {40, 47, 48}) {
        SCOPED_TRACE(size);
        fixture = ScanFixture();
        fixture.Build_Mode();
        // The fields an IlsDesc writes after the header, up to the identifier.
        std::vector<uint8_t> body(static_cast<size_t>(size), 0);
        auto put = [&](size_t at, int32_t v) {
            for (int i = 0; i < 4; ++i) body[at - 8 + i] = static_cast<uint8_t>(static_cast<uint32_t>(v) >> (8 * i));
        };
        put(12, Latitude_To_Raw(1.2));
        put(20, Longitude_To_Raw(1.3));
        put(32, Heading_To_Raw(200));
        put(36, Mhz_To_Raw(110.3));
        put(40, 4);
        const AirportRecord& a = Decode({RunwayDesc{.Latitude = 1, .Longitude = 1, .LengthFt = 3000, .Number = 5},
                                         RawRecord{0x10004, body}, FrequencyDesc{5, Mhz_To_Raw(121.9)},
                                         IcaoDesc{"KEPT"}});
        EXPECT_EQ(a.RunwayCount, 1);
        ASSERT_EQ(a.IlsCount, 1);
        EXPECT_EQ(a.Ils[0].Ident, "");
        EXPECT_EQ(a.Ils[0].Frequency, "110.3");
        EXPECT_EQ(a.Ils[0].Latitude, Lat(1.2));
        EXPECT_EQ(a.Ils[0].Longitude, Lon(1.3));
        EXPECT_EQ(a.Ils[0].MagHeading, 200);
        // What follows the ILS is still read.
        EXPECT_EQ(a.GroundFreq, "121.9");
        EXPECT_EQ(a.Icao, "KEPT");
        EXPECT_FALSE(fixture.File.Overrun);
    }
}

}  // namespace
}  // namespace tarmaq

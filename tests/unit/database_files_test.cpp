#include "database/database_files.h"

#include <cstring>
#include <functional>
#include <memory>
#include <ostream>
#include <set>

#include <gtest/gtest.h>

#include <algorithm>

#include "io/binary_stream.h"
#include "io/file_io.h"
#include "testing/synthetic_database.h"
#include "testing/temp_folder.h"

namespace tarmaq {

// Failure messages name the result instead of dumping its bytes.
void PrintTo(DbReadResult result, std::ostream* os) { *os << Db_Read_Result_Text(result); }

namespace {

using testing::TempFolder;

RunwayRecord Runway(const std::string& primary, const std::string& reciprocal, int16_t heading) {
    RunwayRecord r;
    r.PrimaryId = primary;
    r.ReciprocalId = reciprocal;
    r.PrimaryLat = 47.01;
    r.PrimaryLon = -122.3;
    r.ReciprocalLat = 47.03;
    r.ReciprocalLon = -122.31;
    r.ElevationFt = 433;
    r.PrimaryMagHeading = heading;
    r.ReciprocalMagHeading = static_cast<int16_t>(heading > 180 ? heading - 180 : heading + 180);
    r.LengthFt = 11900;
    r.WidthFt = 150;
    return r;
}

// An airport with two runways and one ILS but no taxiway data.
AirportRecord Runway_Airport() {
    AirportRecord a;
    a.Name = "ALPHA FIELD";
    a.Icao = "KAAA";
    a.Latitude = 47.02;
    a.Longitude = -122.305;
    a.AtisFreq = "118.1";
    a.GroundFreq = "121.75";
    Append_With_Spare(a.Runways, a.RunwayCount, Runway("9L", "27R", 90));
    Append_With_Spare(a.Runways, a.RunwayCount, Runway("16", "34", 160));
    IlsRecord ils{"ISEA", 47.01, -122.3, 90, "110.3"};
    Append_With_Spare(a.Ils, a.IlsCount, ils);
    return a;
}

// An airport with one runway and a small taxiway network.
AirportRecord Taxiway_Airport() {
    AirportRecord a;
    a.Name = "BRAVO INTL";
    a.Icao = "KBBB";
    Append_With_Spare(a.Runways, a.RunwayCount, Runway("4", "22", 40));
    a.TaxiPoints = {{1, 40.1, -73.1}, {0, 40.2, -73.2}, {2, 40.3, -73.3}};
    a.TaxiPointCount = 3;
    a.Parking = {{"GATE A 12", 40.25, -73.25, 65}};
    a.ParkingCount = 1;
    a.TaxiSegments = {{0, 0, 1, "A"}, {1, 1, 2, "Runway 4"}, {2, 2, 0, "7"}};
    a.TaxiSegmentCount = 3;
    return a;
}

// AirportDb as a build leaves it: the airports, then the empty spare.
std::vector<AirportRecord> Db_Of(std::vector<AirportRecord> airports) {
    airports.emplace_back();
    return airports;
}

const std::vector<AirportRecord> kOneEmpty(1);

void Append_Zeros(std::vector<uint8_t>& bytes, size_t n) { bytes.insert(bytes.end(), n, 0); }

TEST(DatabaseFiles, EmptyDatabaseIsOneEmptyRecord) {
    std::vector<uint8_t> expected;
    Append_Zeros(expected, 2 * 2);  // Name, Icao: empty texts
    Append_Zeros(expected, 2 * 8);  // Latitude, Longitude
    Append_Zeros(expected, 7 * 2);  // the seven frequencies
    for (int i = 0; i < 5; ++i) {
        Append_Zeros(expected, 2);  // an array never created
        Append_Zeros(expected, 4);  // its count
    }
    const std::vector<uint8_t> bytes = Encode_Airport_Db(kOneEmpty, 0);
    EXPECT_EQ(bytes, expected);

    std::vector<AirportRecord> db;
    int32_t count = 0;
    EXPECT_EQ(Decode_Airport_Db(bytes, count, db), DbReadResult::Ok);
    EXPECT_EQ(db, kOneEmpty);
}

void Expect_Runway_At(ByteReader& r, const RunwayRecord& w) {
    EXPECT_EQ(r.Text(), w.PrimaryId);
    EXPECT_EQ(r.Text(), w.ReciprocalId);
    EXPECT_EQ(r.F64(), w.PrimaryLat);
    EXPECT_EQ(r.F64(), w.PrimaryLon);
    EXPECT_EQ(r.F64(), w.ReciprocalLat);
    EXPECT_EQ(r.F64(), w.ReciprocalLon);
    EXPECT_EQ(r.I32(), w.ElevationFt);
    EXPECT_EQ(r.I16(), w.PrimaryMagHeading);
    EXPECT_EQ(r.I16(), w.ReciprocalMagHeading);
    EXPECT_EQ(r.I32(), w.LengthFt);
    EXPECT_EQ(r.I32(), w.WidthFt);
}

TEST(DatabaseFiles, TwoRunwaysAreWrittenWithTheirSpare) {
    AirportRecord a = Runway_Airport();
    a.Ils.clear();
    a.IlsCount = 0;
    const std::vector<uint8_t> bytes = Encode_Airport_Db(Db_Of({a}), 1);

    ByteReader r(bytes);
    EXPECT_EQ(r.Text(), "ALPHA FIELD");
    EXPECT_EQ(r.Text(), "KAAA");
    EXPECT_EQ(r.F64(), 47.02);
    EXPECT_EQ(r.F64(), -122.305);
    for (const char* freq : {"", "121.75", "", "", "", "", "118.1"}) EXPECT_EQ(r.Text(), freq);
    EXPECT_EQ(r.I16(), 1);  // dimensions
    EXPECT_EQ(r.I32(), 3);  // elements, the spare included
    EXPECT_EQ(r.I32(), 0);  // lower bound
    Expect_Runway_At(r, a.Runways[0]);
    Expect_Runway_At(r, a.Runways[1]);
    Expect_Runway_At(r, RunwayRecord{});
    EXPECT_EQ(r.I32(), 2);  // RunwayCount
    for (int i = 0; i < 4; ++i) {  // Ils, TaxiPoints, Parking, TaxiSegments never created
        EXPECT_EQ(r.I16(), 0);
        EXPECT_EQ(r.I32(), 0);
    }
    EXPECT_FALSE(r.Failed);
    EXPECT_EQ(r.Remaining(), Encode_Airport_Db(kOneEmpty, 0).size());  // then the spare record
}

TEST(DatabaseFiles, RecordsRoundTripExactly) {
    const std::vector<AirportRecord> db = Db_Of({Runway_Airport(), Taxiway_Airport(), AirportRecord{}});
    const std::vector<uint8_t> bytes = Encode_Airport_Db(db, 3);
    std::vector<AirportRecord> back;
    int32_t count = 3;
    ASSERT_EQ(Decode_Airport_Db(bytes, count, back), DbReadResult::Ok);
    EXPECT_EQ(back, db);
    EXPECT_EQ(Encode_Airport_Db(back, 3), bytes);
}

TEST(DatabaseFiles, SlotsMissingFromTheListAreWrittenEmpty) {
    const std::vector<AirportRecord> db{Runway_Airport()};  // no spare in memory
    std::vector<AirportRecord> back;
    int32_t count = 1;
    ASSERT_EQ(Decode_Airport_Db(Encode_Airport_Db(db, 1), count, back), DbReadResult::Ok);
    EXPECT_EQ(back, Db_Of({Runway_Airport()}));
}

TEST(DatabaseFiles, AirspaceListWithTwoPathsIsThreeTexts) {
    const std::string p1 = "c:\\fs\\scenery\\bndy1.bgl";
    const std::string p2 = "c:\\fs\\scenery\\namc\\bndy2.bgl";
    std::vector<uint8_t> expected;
    for (const std::string& p : {p1, p2}) {
        expected.push_back(static_cast<uint8_t>(p.size()));
        expected.push_back(0);
        expected.insert(expected.end(), p.begin(), p.end());
    }
    expected.insert(expected.end(), {0, 0});  // the empty spare
    const std::vector<std::string> files{p1, p2, ""};
    const std::vector<uint8_t> bytes = Encode_Airspace_Files(files, 2);
    EXPECT_EQ(bytes, expected);

    std::vector<std::string> back;
    int32_t count = 2;
    EXPECT_EQ(Decode_Airspace_Files(bytes, count, back), DbReadResult::Ok);
    EXPECT_EQ(back, files);
}

// A record with empty texts puts its Runways array at a fixed place: after two
// texts, two doubles and seven texts.
constexpr size_t kRunwaysAt = 2 * 2 + 2 * 8 + 7 * 2;

void Put_I16(std::vector<uint8_t>& b, size_t at, int16_t v) { std::memcpy(b.data() + at, &v, 2); }
void Put_I32(std::vector<uint8_t>& b, size_t at, int32_t v) { std::memcpy(b.data() + at, &v, 4); }

// Two runways, two taxi points, no texts; the file holds it and the spare.
AirportRecord Bare_Airport() {
    AirportRecord a;
    Append_With_Spare(a.Runways, a.RunwayCount, Runway("9", "27", 90));
    Append_With_Spare(a.Runways, a.RunwayCount, Runway("18", "36", 180));
    a.TaxiPoints = {{0, 1, 2}, {0, 3, 4}};
    a.TaxiPointCount = 2;
    return a;
}

struct DbCase {
    const char* what;
    std::function<void(AirportRecord&)> change_record;         // before writing
    std::function<void(std::vector<uint8_t>&)> change_bytes;  // after writing
    int32_t count;                                            // the settings' count
    DbReadResult expected;
};

void Append_Bytes(std::vector<uint8_t>& b, size_t n, uint8_t value) { b.insert(b.end(), n, value); }

// A file of one airport and its spare, read with the settings' count given.
// Counts that disagree with a sound file give way to the file's own, and
// whatever follows the spare is ignored; a record that is cut off or not laid
// out as written before the spare makes the file Short or Damaged.
TEST(DatabaseFiles, SoundFilesReadByTheirOwnCountsAndDamagedOnesAreReported) {
    const auto same = [](AirportRecord&) {};
    const auto as_written = [](std::vector<uint8_t>&) {};
    const std::vector<DbCase> cases = {
        {"as written", same, as_written, 1, DbReadResult::Ok},
        {"negative count from the settings", same, as_written, -1, DbReadResult::Ok},
        {"count 0 from the settings", same, as_written, 0, DbReadResult::Ok},
        {"count promises one more record", same, as_written, 2, DbReadResult::Ok},
        {"count far beyond the file", same, as_written, 0x7FFFFFFE, DbReadResult::Ok},
        {"one stray byte at the end", same, [](auto& b) { b.push_back(0); }, 1, DbReadResult::Ok},
        {"seven stray bytes, count one more", same, [](auto& b) { Append_Bytes(b, 7, 0x5A); }, 2, DbReadResult::Ok},
        {"another empty record after the spare", same, [](auto& b) { Append_Bytes(b, 64, 0); }, 1, DbReadResult::Ok},
        {"0xFF bytes after the spare, count 0", same, [](auto& b) { Append_Bytes(b, 300, 0xFF); }, 0,
         DbReadResult::Ok},
        {"dimension count 2", same, [](auto& b) { Put_I16(b, kRunwaysAt, 2); }, 1, DbReadResult::Damaged},
        {"dimension count -1", same, [](auto& b) { Put_I16(b, kRunwaysAt, -1); }, 1, DbReadResult::Damaged},
        {"lower bound 1", same, [](auto& b) { Put_I32(b, kRunwaysAt + 6, 1); }, 1, DbReadResult::Damaged},
        {"negative element count", same, [](auto& b) { Put_I32(b, kRunwaysAt + 2, -3); }, 1, DbReadResult::Damaged},
        {"existing array without elements", [](auto& a) { a.Runways.clear(); a.RunwayCount = 0; },
         [](auto& b) {  // dimension count 1, element count 0, lower bound 0
             Put_I16(b, kRunwaysAt, 1);
             b.insert(b.begin() + kRunwaysAt + 2, 8, 0);
         },
         1, DbReadResult::Damaged},
        {"element count beyond the file", same, [](auto& b) { Put_I32(b, kRunwaysAt + 2, 0x7FFFFFFF); }, 1,
         DbReadResult::Short},
        {"name longer than the file", same, [](auto& b) { Put_I16(b, 0, -1); }, 1, DbReadResult::Short},
        {"spare record cut off", same, [](auto& b) { b.pop_back(); }, 1, DbReadResult::Short},
        {"RunwayCount above its array", [](auto& a) { a.RunwayCount = 3; }, as_written, 1, DbReadResult::Damaged},
        {"Runways without the spare", [](auto& a) { a.Runways.pop_back(); }, as_written, 1, DbReadResult::Damaged},
        {"RunwayCount without an array", [](auto& a) { a.Runways.clear(); }, as_written, 1, DbReadResult::Damaged},
        {"negative RunwayCount", [](auto& a) { a.Runways.clear(); a.RunwayCount = -1; }, as_written, 1,
         DbReadResult::Damaged},
        {"Runways holding only the spare, count 0", [](auto& a) { a.Runways.resize(1); a.RunwayCount = 0; },
         as_written, 1, DbReadResult::Ok},
        {"IlsCount without an array", [](auto& a) { a.IlsCount = 1; }, as_written, 1, DbReadResult::Damaged},
        {"TaxiPoints with a spare", [](auto& a) { a.TaxiPointCount = 1; }, as_written, 1, DbReadResult::Damaged},
        {"negative TaxiPointCount", [](auto& a) { a.TaxiPoints.clear(); a.TaxiPointCount = -1; }, as_written, 1,
         DbReadResult::Damaged},
        {"ParkingCount without an array", [](auto& a) { a.ParkingCount = 4; }, as_written, 1, DbReadResult::Damaged},
        {"TaxiSegments without a count", [](auto& a) { a.TaxiSegments.resize(1); }, as_written, 1,
         DbReadResult::Damaged},
    };
    // The byte patches above aim at the Runways array header.
    const std::vector<uint8_t> plain = Encode_Airport_Db(Db_Of({Bare_Airport()}), 1);
    ASSERT_EQ(std::vector<uint8_t>(plain.begin() + kRunwaysAt, plain.begin() + kRunwaysAt + 10),
              (std::vector<uint8_t>{1, 0, 3, 0, 0, 0, 0, 0, 0, 0}));
    ASSERT_EQ(Encode_Airport_Db(kOneEmpty, 0).size(), 64u);  // the record appended as zeros above
    for (const DbCase& c : cases) {
        AirportRecord a = Bare_Airport();
        c.change_record(a);
        std::vector<uint8_t> bytes = Encode_Airport_Db(Db_Of({a}), 1);
        c.change_bytes(bytes);
        std::vector<AirportRecord> db(5);
        int32_t count = c.count;
        EXPECT_EQ(Decode_Airport_Db(bytes, count, db), c.expected) << c.what;
        // The normal start's check, which builds no record, judges alike and counts alike.
        std::vector<size_t> starts{7};
        int32_t indexed = c.count;
        EXPECT_EQ(Index_Airport_Db(bytes.data(), bytes.size(), indexed, starts), c.expected) << c.what;
        EXPECT_EQ(indexed, count) << c.what;
        EXPECT_EQ(starts.size(), c.expected == DbReadResult::Ok ? 2u : 0u) << c.what;
        if (c.expected == DbReadResult::Ok) {
            EXPECT_EQ(db, Db_Of({a})) << c.what;
            EXPECT_EQ(count, 1) << c.what;  // the file's own count
        } else {
            EXPECT_EQ(db, kOneEmpty) << c.what;
            EXPECT_EQ(count, c.count) << c.what;
        }
    }
}

// The settings' count is trusted while the file bears it out, even where an
// earlier record happens to be empty.
TEST(DatabaseFiles, AnEmptyAirportBeforeTheSettingsSpareIsKept) {
    const std::vector<AirportRecord> db = Db_Of({Runway_Airport(), AirportRecord{}, Taxiway_Airport()});
    std::vector<AirportRecord> back;
    int32_t count = 3;
    ASSERT_EQ(Decode_Airport_Db(Encode_Airport_Db(db, 3), count, back), DbReadResult::Ok);
    EXPECT_EQ(count, 3);
    EXPECT_EQ(back, db);
}

// A large airport's long lists are stepped over without a check on each
// element while even the longest element fits in the bytes left; a label
// whose count is wrong there, or nearer the end, is judged as the full read
// judges it.
TEST(DatabaseFiles, LongListsWithAWrongTextCountAreJudgedAsTheFullReadJudgesThem) {
    AirportRecord big = Taxiway_Airport();
    constexpr int kSegments = 30000, kParking = 5000;
    big.TaxiSegments.assign(kSegments, TaxiSegment{0, 0, 1, "A12"});
    big.TaxiSegments[kSegments / 2].Label = "QX";      // in the midst of the list
    big.TaxiSegments[kSegments - 2].Label = "QY";      // a few bytes before the end
    big.TaxiSegmentCount = kSegments;
    big.Parking.assign(kParking, ParkingSpot{"GATE 1", 40.25, -73.25, 65});
    big.Parking[kParking / 2].Label = "QZ";
    big.ParkingCount = kParking;
    const std::vector<uint8_t> full = Encode_Airport_Db(Db_Of({Runway_Airport(), big, Taxiway_Airport()}), 3);
    ASSERT_GT(full.size(), 4u * 0x10000);
    // Where the count of the label with that text is.
    const auto count_of = [&](const char* label) {
        const std::string needle = std::string("\x02\x00", 2) + label;
        const auto it = std::search(full.begin(), full.end(), needle.begin(), needle.end());
        return static_cast<size_t>(it - full.begin());
    };
    struct Case {
        const char* label;
        uint16_t count;
    };
    const Case cases[] = {
        {"QX", 2}, {"QX", 3}, {"QX", 1}, {"QX", 0}, {"QX", 0xFFFF}, {"QX", 600},
        {"QY", 2}, {"QY", 3}, {"QY", 0xFFFF}, {"QY", 40},
        {"QZ", 2}, {"QZ", 7}, {"QZ", 0}, {"QZ", 0xFFFF},
    };
    for (const Case& c : cases) {
        std::vector<uint8_t> bytes = full;
        const size_t at = count_of(c.label);
        ASSERT_LT(at, bytes.size()) << c.label;
        bytes[at] = static_cast<uint8_t>(c.count & 0xFF);
        bytes[at + 1] = static_cast<uint8_t>(c.count >> 8);
        std::vector<AirportRecord> db;
        int32_t count = 3, indexed = 3;
        std::vector<size_t> starts;
        const DbReadResult read = Decode_Airport_Db(bytes, count, db);
        EXPECT_EQ(Index_Airport_Db(bytes.data(), bytes.size(), indexed, starts), read) << c.label << " " << c.count;
        EXPECT_EQ(indexed, count) << c.label << " " << c.count;
        EXPECT_EQ(starts.size(), read == DbReadResult::Ok ? 4u : 0u) << c.label << " " << c.count;
        // Only the count as written reads back whole.
        EXPECT_EQ(read == DbReadResult::Ok, c.count == 2) << c.label << " " << c.count;
    }
}

// A normal start indexes a large image in stretches side by side, each
// beginning at a guess; whatever the guesses hit, the result, the count and
// every record's start are those of the walk from the file's start. (Over
// 64 KB a stretch has a thread of its own: so here with every count of
// pieces, and in a cut image with few.)
TEST(DatabaseFiles, AnImageIndexedInStretchesIsJudgedAsTheWalkFromItsStart) {
    testing::SyntheticDbShape shape;
    shape.AirportCount = 300;
    shape.LargeAirportCount = 8;
    shape.Seed = 5;
    std::vector<AirportRecord> db = testing::Synthetic_Airport_Db(shape);
    const std::vector<uint8_t> full = Encode_Airport_Db(db, 300);
    ASSERT_GT(full.size(), 16u * 64 * 1024);
    std::vector<AirportRecord> with_empty = db;
    with_empty[150] = AirportRecord{};
    struct Case {
        std::string what;
        int32_t count;
        std::vector<uint8_t> bytes;
    };
    std::vector<uint8_t> trailing = full;
    trailing.insert(trailing.end(), full.begin(), full.begin() + 5000);
    std::vector<Case> cases = {
        {"as written", 300, full},
        {"a count of 0", 0, full},
        {"a count short of the file's", 120, full},
        {"a count beyond the file's", 420, full},
        {"a negative count", -1, full},
        {"records after the spare", 300, trailing},
        {"an empty airport before the spare", 300, Encode_Airport_Db(with_empty, 300)},
        {"an empty airport, the settings' count at it", 150, Encode_Airport_Db(with_empty, 300)},
    };
    for (size_t cut = 1; cut < full.size(); cut += full.size() / 23)
        cases.push_back({"cut at " + std::to_string(cut), 300, std::vector<uint8_t>(full.begin(), full.begin() + static_cast<std::ptrdiff_t>(cut))});
    // Bytes changed all over: runway and taxiway lists, texts, counts.
    uint64_t seed = 99;
    for (int k = 0; k < 40; ++k) {
        seed = seed * 6364136223846793005ull + 1442695040888963407ull;
        std::vector<uint8_t> bytes = full;
        const size_t at = static_cast<size_t>(seed >> 33) % bytes.size();
        bytes[at] = static_cast<uint8_t>(bytes[at] ^ (1u << (k % 8)));
        cases.push_back({"byte " + std::to_string(at) + " changed", 300, std::move(bytes)});
    }
    for (const Case& c : cases) {
        int32_t walked = c.count;
        std::vector<size_t> walk_starts;
        const DbReadResult walk = Index_Airport_Db(c.bytes.data(), c.bytes.size(), walked, walk_starts, 1);
        std::vector<AirportRecord> decoded;
        int32_t decoded_count = c.count;
        ASSERT_EQ(Decode_Airport_Db(c.bytes, decoded_count, decoded), walk) << c.what;
        ASSERT_EQ(decoded_count, walked) << c.what;
        for (unsigned pieces : {2u, 3u, 7u, 16u}) {
            int32_t count = c.count;
            std::vector<size_t> starts{1, 2};
            EXPECT_EQ(Index_Airport_Db(c.bytes.data(), c.bytes.size(), count, starts, pieces), walk) << c.what << ", " << pieces << " pieces";
            EXPECT_EQ(count, walked) << c.what << ", " << pieces << " pieces";
            EXPECT_EQ(starts, walk_starts) << c.what << ", " << pieces << " pieces";
        }
    }
}

TEST(DatabaseFiles, EveryTruncationOfTheDatabaseIsShort) {
    const std::vector<uint8_t> full = Encode_Airport_Db(Db_Of({Runway_Airport(), Taxiway_Airport()}), 2);
    for (size_t n = 0; n < full.size(); ++n) {
        std::vector<AirportRecord> db(3);
        int32_t count = 2;
        const std::vector<uint8_t> cut(full.begin(), full.begin() + static_cast<std::ptrdiff_t>(n));
        ASSERT_EQ(Decode_Airport_Db(cut, count, db), DbReadResult::Short) << n << " of " << full.size() << " bytes";
        ASSERT_EQ(db, kOneEmpty) << n << " bytes";
        std::vector<size_t> starts;
        int32_t indexed = 2;
        ASSERT_EQ(Index_Airport_Db(cut.data(), cut.size(), indexed, starts), DbReadResult::Short) << n << " bytes";
    }
}

TEST(DatabaseFiles, AirspaceListsReadByTheirOwnCountsAndCutOnesAreShort) {
    const std::vector<std::string> files{"c:\\a\\bndy1.bgl", "c:\\b\\bndy2.bgl", ""};
    const std::vector<uint8_t> full = Encode_Airspace_Files(files, 2);
    const std::vector<std::string> one_empty(1);
    struct Case {
        const char* what;
        int32_t count;
        std::vector<uint8_t> bytes;
        DbReadResult expected;
    };
    std::vector<uint8_t> trailing = full;
    trailing.insert(trailing.end(), {9, 0, 'c', ':'});
    std::vector<uint8_t> long_text = full;
    long_text[0] = 0xFF;  // the first path claims 255 bytes
    std::vector<Case> cases = {
        {"as written", 2, full, DbReadResult::Ok},
        {"negative count", -1, full, DbReadResult::Ok},
        {"one entry more than the file holds", 3, full, DbReadResult::Ok},
        {"one entry more than the count", 1, full, DbReadResult::Ok},
        {"bytes after the spare", 2, trailing, DbReadResult::Ok},
        {"a path longer than the file", 2, long_text, DbReadResult::Short},
    };
    for (size_t n = 0; n < full.size(); ++n)
        cases.push_back({"cut", 2, std::vector<uint8_t>(full.begin(), full.begin() + static_cast<std::ptrdiff_t>(n)),
                         DbReadResult::Short});
    for (const Case& c : cases) {
        std::vector<std::string> back(4, "x");
        int32_t count = c.count;
        EXPECT_EQ(Decode_Airspace_Files(c.bytes, count, back), c.expected) << c.what << " of " << c.bytes.size();
        EXPECT_EQ(back, c.expected == DbReadResult::Ok ? files : one_empty) << c.what << " of " << c.bytes.size();
        EXPECT_EQ(count, c.expected == DbReadResult::Ok ? 2 : c.count) << c.what << " of " << c.bytes.size();
    }
}

TEST(DatabaseFiles, FilesAreWrittenWholeAndReadBack) {
    TempFolder dir;
    const std::string db_path = dir.File(kDatabaseFileName);
    const std::string list_path = dir.File(kAirspaceListFileName);
    const std::vector<AirportRecord> db = testing::Synthetic_Airport_Db({.AirportCount = 40, .LargeAirportCount = 2, .Seed = 5});
    const std::vector<std::string> files = testing::Synthetic_Airspace_Files(6, 5);

    // An older, longer file is replaced, not overwritten from the start.
    ASSERT_TRUE(Write_Whole_File(db_path, std::vector<uint8_t>(20'000'000, 0xAB)));
    ASSERT_TRUE(Write_Airport_Db(db_path, db, 40));
    ASSERT_TRUE(Write_Airspace_Files(list_path, files, 6));
    EXPECT_EQ(Read_Whole_File(db_path)->size(), Encode_Airport_Db(db, 40).size());

    AirportDb db_back;
    std::vector<std::string> files_back;
    int32_t airports = 40, paths = 6;
    ASSERT_EQ(Read_Airport_Db(db_path, airports, db_back), DbReadResult::Ok);
    ASSERT_EQ(Read_Airspace_Files(list_path, paths, files_back), DbReadResult::Ok);
    // Read from the file's image: names, codes and items in place, records decoded one by one.
    ASSERT_EQ(db_back.size(), 41u);
    for (size_t i = 0; i <= 40; ++i) {
        const AirportRecord want = i < db.size() ? db[i] : AirportRecord{};
        EXPECT_EQ(db_back.Name(i), want.Name);
        EXPECT_EQ(db_back.Icao(i), want.Icao);
        EXPECT_TRUE(db_back.Item_Is(i, Airport_Item_Text(want.Name, want.Icao)));
        EXPECT_FALSE(db_back.Item_Is(i, Airport_Item_Text(want.Name, want.Icao + "X")));
        EXPECT_EQ(db_back.Record(i), want);
    }
    EXPECT_EQ(db_back.Records(), db);
    EXPECT_EQ(db_back.Name(3), db[3].Name);  // the same once decoded whole
    EXPECT_EQ(files_back, files);
}

TEST(DatabaseFiles, AnImageBuiltFromEncodedPiecesIsWrittenAsTheRecordsWouldBe) {
    TempFolder dir;
    const std::vector<AirportRecord> db = testing::Synthetic_Airport_Db({.AirportCount = 30, .LargeAirportCount = 2, .Seed = 9});
    AirportDb built;
    int32_t count = 0;
    for (size_t from = 0; from < 30; from += 7) {  // pieces of 7 records and the last of 2
        const size_t n = std::min<size_t>(7, 30 - from);
        std::vector<uint8_t> bytes;
        std::vector<size_t> starts;
        Encode_Airports(std::vector<AirportRecord>(db.begin() + from, db.begin() + from + n), n, bytes, starts);
        built.Append_Encoded(std::move(bytes), starts);
        count += static_cast<int32_t>(n);
        ASSERT_EQ(built.size(), static_cast<size_t>(count) + 1);
        EXPECT_EQ(built.Name(from), db[from].Name);
        EXPECT_EQ(built.Record(static_cast<size_t>(count)), AirportRecord{});  // the spare stays last
    }
    for (size_t i = 0; i < 30; ++i) EXPECT_EQ(built.Record(i), db[i]) << i;
    ASSERT_TRUE(Write_Airport_Db(dir.File(kDatabaseFileName), built, 30));
    EXPECT_EQ(*Read_Whole_File(dir.File(kDatabaseFileName)), Encode_Airport_Db(db, 30));
    // A file image read back takes more pieces on the same way.
    AirportDb read;
    int32_t read_count = 30;
    ASSERT_EQ(Read_Airport_Db(dir.File(kDatabaseFileName), read_count, read), DbReadResult::Ok);
    std::vector<uint8_t> one;
    std::vector<size_t> at;
    Encode_Airports(db, 1, one, at);
    read.Append_Encoded(std::move(one), at);
    ASSERT_EQ(read.size(), 32u);
    EXPECT_EQ(read.Record(30), db[0]);
    EXPECT_EQ(read.Record(29), db[29]);
}

// A copy or a move of each kind of database, made by each of the four ways,
// reads as its original did after the original has gone; a copy also takes
// more records on its own without touching the original. Under the address
// sanitizer a copy that still points into the original's bytes is a
// use-after-free.
TEST(DatabaseFiles, ACopyOrAMoveOutlivesItsOriginal) {
    TempFolder dir;
    const std::vector<AirportRecord> db = testing::Synthetic_Airport_Db({.AirportCount = 12, .LargeAirportCount = 1, .Seed = 4});
    ASSERT_TRUE(Write_Airport_Db(dir.File(kDatabaseFileName), db, 12));
    const std::vector<uint8_t> file = Encode_Airport_Db(db, 12);
    const auto encoded = [&](size_t from, size_t n) {
        std::vector<uint8_t> bytes;
        std::vector<size_t> starts;
        Encode_Airports(std::vector<AirportRecord>(db.begin() + from, db.begin() + from + n), n, bytes, starts);
        return std::pair{bytes, starts};
    };
    const std::vector<std::pair<const char*, std::function<void(AirportDb&)>>> kinds = {
        {"records", [&](AirportDb& d) { d.Records() = db; }},  // with its spare
        {"pieces built in memory",
         [&](AirportDb& d) {
             for (size_t from : {0, 5, 10}) {
                 auto [bytes, starts] = encoded(from, std::min<size_t>(5, 12 - from));
                 d.Append_Encoded(std::move(bytes), starts);
             }
         }},
        {"a file's image",
         [&](AirportDb& d) {
             int32_t count = 12;
             ASSERT_EQ(Read_Airport_Db(dir.File(kDatabaseFileName), count, d), DbReadResult::Ok);
         }},
    };
    const std::vector<std::pair<const char*, std::function<AirportDb(AirportDb&)>>> ways = {
        {"copied", [](AirportDb& o) { return AirportDb(o); }},
        {"copy-assigned",
         [](AirportDb& o) {
             AirportDb d;
             d.Records().resize(3);
             d = o;
             return d;
         }},
        {"moved", [](AirportDb& o) { return AirportDb(std::move(o)); }},
        {"move-assigned",
         [](AirportDb& o) {
             AirportDb d;
             d = std::move(o);
             return d;
         }},
    };
    for (const auto& [kind, make] : kinds) {
        for (const auto& [way, take] : ways) {
            SCOPED_TRACE(std::string(kind) + ", " + way);
            auto original = std::make_unique<AirportDb>();
            make(*original);
            ASSERT_EQ(original->size(), 13u);
            AirportDb taken = take(*original);
            const bool copied = std::string(way).find("copy") != std::string::npos;
            if (copied) {  // the original grows on its own
                auto [bytes, starts] = encoded(0, 1);
                original->Append_Encoded(std::move(bytes), starts);
                ASSERT_EQ(original->size(), 14u);
            }
            original.reset();
            ASSERT_EQ(taken.size(), 13u);
            for (size_t i = 0; i < 13; ++i) {
                const AirportRecord& want = db[i];
                EXPECT_EQ(taken.Name(i), want.Name);
                EXPECT_TRUE(taken.Item_Is(i, Airport_Item_Text(want.Name, want.Icao)));
                EXPECT_EQ(taken.Record(i), want);
            }
            ASSERT_TRUE(Write_Airport_Db(dir.File("taken.dat"), taken, 12));
            EXPECT_EQ(*Read_Whole_File(dir.File("taken.dat")), file);
            // It grows on its own too.
            auto [bytes, starts] = encoded(11, 1);
            taken.Append_Encoded(std::move(bytes), starts);
            ASSERT_EQ(taken.size(), 14u);
            EXPECT_EQ(taken.Record(12), db[11]);
            EXPECT_EQ(taken.Record(13), AirportRecord{});
            EXPECT_EQ(taken.Record(3), db[3]);
        }
    }
}

TEST(DatabaseFiles, MissingFilesGiveOneEmptyElement) {
    TempFolder dir;
    AirportDb db;
    db.Records().resize(3);
    std::vector<std::string> files(3, "x");
    int32_t count = 2;
    EXPECT_EQ(Read_Airport_Db(dir.File(kDatabaseFileName), count, db), DbReadResult::Missing);
    EXPECT_EQ(Read_Airspace_Files(dir.File(kAirspaceListFileName), count, files), DbReadResult::Missing);
    EXPECT_EQ(db.Records(), kOneEmpty);
    EXPECT_EQ(files, std::vector<std::string>(1));
}

TEST(DatabaseFiles, EveryResultHasItsOwnMessage) {
    std::set<std::string> texts;
    for (DbReadResult r : {DbReadResult::Ok, DbReadResult::Missing, DbReadResult::Short, DbReadResult::Damaged}) {
        const std::string text = Db_Read_Result_Text(r);
        EXPECT_FALSE(text.empty());
        texts.insert(text);
    }
    EXPECT_EQ(texts.size(), 4u);
}

}  // namespace
}  // namespace tarmaq

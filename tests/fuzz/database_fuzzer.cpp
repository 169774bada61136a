// Decodes arbitrary bytes as both database files, with the count from the
// settings taken from the first two bytes (a signed 16-bit value, so negative
// and larger-than-the-file counts come up). No crash and no huge allocation;
// a file that reads back Ok begins with exactly what the writer makes of the
// records read, the last of them the empty spare; any other result leaves one
// empty element and the count as it was. The walk that only indexes the
// records, in one piece or in several side by side, judges and counts alike.
#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "database/database_files.h"
#include "fuzz_seeds.h"
#include "io/binary_stream.h"
#include "testing/synthetic_database.h"

namespace {

std::vector<uint8_t> With_Count(int16_t count, const std::vector<uint8_t>& file) {
    tarmaq::ByteWriter w;
    w.I16(count);
    w.Raw(file.data(), file.size());
    return w.Bytes;
}

template <class T>
void Check(tarmaq::DbReadResult result, const std::vector<T>& list, int32_t settings_count, int32_t count,
           const std::vector<uint8_t>& file, std::vector<uint8_t> (*encode)(const std::vector<T>&, int32_t)) {
    if (result == tarmaq::DbReadResult::Ok) {
        if (count < 0 || list.size() != static_cast<size_t>(count) + 1 || !(list.back() == T{})) std::abort();
        const std::vector<uint8_t> again = encode(list, count);
        if (again.size() > file.size() || !std::equal(again.begin(), again.end(), file.begin())) std::abort();
    } else if (list.size() != 1 || !(list[0] == T{}) || count != settings_count) {
        std::abort();
    }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    using namespace tarmaq;
    std::vector<AirportRecord> db;
    for (int32_t i = 0; i < 3; ++i) db.push_back(testing::Synthetic_Airport(7, i, false));
    AirportRecord big = testing::Synthetic_Airport(7, 3, true);  // cut down to keep the seed small
    big.TaxiPoints.resize(4);
    big.TaxiPointCount = 4;
    big.Parking.resize(2);
    big.ParkingCount = 2;
    big.TaxiSegments.resize(3);
    big.TaxiSegmentCount = 3;
    db.push_back(big);
    db.emplace_back();
    std::vector<uint8_t> trailing = Encode_Airport_Db(db, 4);  // bytes after the spare
    trailing.insert(trailing.end(), {0x21, 0x43, 0x65});
    fuzz::Write_Seeds_If_Asked({
        With_Count(4, Encode_Airport_Db(db, 4)),
        With_Count(0, Encode_Airport_Db(std::vector<AirportRecord>(1), 0)),
        With_Count(3, Encode_Airspace_Files(testing::Synthetic_Airspace_Files(3, 7), 3)),
        With_Count(9, Encode_Airport_Db(db, 4)),  // the settings say more than the file holds
        With_Count(4, trailing),
    });
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace tarmaq;
    if (size < 2) return 0;
    int16_t count16;
    std::memcpy(&count16, data, 2);
    const int32_t count = count16;
    const std::vector<uint8_t> file(data + 2, data + size);

    std::vector<AirportRecord> db(2);
    int32_t airports = count;
    const DbReadResult decoded = Decode_Airport_Db(file, airports, db);
    Check(decoded, db, count, airports, file, &Encode_Airport_Db);
    // The normal start's walk judges alike, from the file's start and in
    // stretches side by side.
    std::vector<size_t> walked, stretched;
    int32_t walked_count = count, stretched_count = count;
    if (Index_Airport_Db(file.data(), file.size(), walked_count, walked, 1) != decoded || walked_count != airports)
        std::abort();
    if (Index_Airport_Db(file.data(), file.size(), stretched_count, stretched, 2) != decoded ||
        stretched_count != airports || stretched != walked)
        std::abort();
    std::vector<std::string> files(2);
    int32_t paths = count;
    Check(Decode_Airspace_Files(file, paths, files), files, count, paths, file, &Encode_Airspace_Files);
    return 0;
}

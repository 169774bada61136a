#include "database/database_files.h"

#include <concepts>
#include <optional>
#include <cstring>
#include <type_traits>

#include "io/binary_stream.h"
#include "io/file_io.h"

namespace tarmaq {

namespace {

// How a nested array's element count relates to the count field stored after it.
enum class CountRule {
    Spare,  // Runways, Ils: count + 1 elements, or no array at all when count is 0
    Exact,  // TaxiPoints, Parking, TaxiSegments: exactly count elements
};

bool Count_Fits(size_t elements, int32_t count, CountRule rule) {
    if (count < 0) return false;
    const size_t n = static_cast<size_t>(count);
    if (rule == CountRule::Exact) return elements == n;
    return elements == 0 ? n == 0 : elements == n + 1;
}

// One field list per record serves both the writer and the reader, so the two
// cannot drift apart. R is the record, const when writing.
template <class R, class T>
concept Record_Of = std::same_as<std::remove_const_t<R>, T>;

template <class Io, Record_Of<std::string> R>
void Fields(Io& io, R& s) { io(s); }

template <class Io, Record_Of<RunwayRecord> R>
void Fields(Io& io, R& r) {
    io(r.PrimaryId);
    io(r.ReciprocalId);
    io(r.PrimaryLat);
    io(r.PrimaryLon);
    io(r.ReciprocalLat);
    io(r.ReciprocalLon);
    io(r.ElevationFt);
    io(r.PrimaryMagHeading);
    io(r.ReciprocalMagHeading);
    io(r.LengthFt);
    io(r.WidthFt);
}

template <class Io, Record_Of<IlsRecord> R>
void Fields(Io& io, R& r) {
    io(r.Ident);
    io(r.Latitude);
    io(r.Longitude);
    io(r.MagHeading);
    io(r.Frequency);
}

template <class Io, Record_Of<TaxiPoint> R>
void Fields(Io& io, R& r) {
    io(r.Flags);
    io(r.Latitude);
    io(r.Longitude);
}

template <class Io, Record_Of<ParkingSpot> R>
void Fields(Io& io, R& r) {
    io(r.Label);
    io(r.Latitude);
    io(r.Longitude);
    io(r.RadiusFt);
}

template <class Io, Record_Of<TaxiSegment> R>
void Fields(Io& io, R& r) {
    io(r.Kind);
    io(r.FromPoint);
    io(r.ToPoint);
    io(r.Label);
}

template <class Io, Record_Of<AirportRecord> R>
void Fields(Io& io, R& a) {
    io(a.Name);
    io(a.Icao);
    io(a.Latitude);
    io(a.Longitude);
    io(a.ClearanceFreq);
    io(a.GroundFreq);
    io(a.Type6Freq);
    io(a.DepartureFreq);
    io(a.ApproachFreq);
    io(a.CenterFreq);
    io(a.AtisFreq);
    io.Counted_Array(a.Runways, a.RunwayCount, CountRule::Spare);
    io.Counted_Array(a.Ils, a.IlsCount, CountRule::Spare);
    io.Counted_Array(a.TaxiPoints, a.TaxiPointCount, CountRule::Exact);
    io.Counted_Array(a.Parking, a.ParkingCount, CountRule::Exact);
    io.Counted_Array(a.TaxiSegments, a.TaxiSegmentCount, CountRule::Exact);
}

// Writes the records into a buffer that DbSizer has sized exactly, a value at
// a time, without growing it: a world-sized database has millions of values.
// Nothing is written past the buffer's end.
class DbWriter {
public:
    explicit DbWriter(std::vector<uint8_t>& out) : at_(out.data()), end_(out.data() + out.size()) {}

    void operator()(const std::string& s) {
        // The count says at most 65535 bytes; a longer text is cut, as ByteWriter::Text cuts it.
        const size_t n = ByteWriter::Text_Size(s) - 2;
        Put(static_cast<uint16_t>(n));
        Raw(s.data(), n);
    }
    void operator()(double v) { Put(v); }
    void operator()(int32_t v) { Put(v); }
    void operator()(int16_t v) { Put(v); }

    // Dimension count 1, element count, lower bound 0 and the elements; an
    // array that was never created is the dimension count 0 alone.
    template <class T>
    void Counted_Array(const std::vector<T>& a, int32_t count, CountRule) {
        if (a.empty()) {
            Put(int16_t{0});
        } else {
            Put(int16_t{1});
            Put(static_cast<int32_t>(a.size()));
            Put(int32_t{0});
            for (const T& e : a) Fields(*this, e);
        }
        Put(count);
    }

    // How far the writer got.
    const uint8_t* At() const { return at_; }

private:
    // Every target of this program is little-endian: a value's bytes as laid out.
    template <class V>
    void Put(V v) {
        if (sizeof v > static_cast<size_t>(end_ - at_)) return Raw(&v, sizeof v);
        std::memcpy(at_, &v, sizeof v);
        at_ += sizeof v;
    }
    void Raw(const void* data, size_t n) {
        if (n > static_cast<size_t>(end_ - at_)) n = static_cast<size_t>(end_ - at_);
        if (n > 0) std::memcpy(at_, data, n);
        at_ += n;
    }

    uint8_t* at_;
    uint8_t* end_;
};

// Counts the bytes a DbWriter would write, so the buffer is allocated once.
class DbSizer {
public:
    size_t Size = 0;

    void operator()(const std::string& s) { Size += ByteWriter::Text_Size(s); }
    void operator()(double) { Size += 8; }
    void operator()(int32_t) { Size += 4; }
    void operator()(int16_t) { Size += 2; }

    template <class T>
    void Counted_Array(const std::vector<T>& a, int32_t, CountRule) {
        Size += a.empty() ? 2 : 10;
        for (const T& e : a) Fields(*this, e);
        Size += 4;
    }
};

// The encoded size of an empty element is the least any element can take.
template <class T>
size_t Least_Size() {
    static const size_t size = [] {
        DbSizer sizer;
        const T empty{};
        Fields(sizer, empty);
        return sizer.Size;
    }();
    return size;
}

// Reads n elements into the emptied list, each built in place and filled at
// once: the records of a world-sized database are far larger than the caches,
// so a pass that only constructs them would cost as much again. Stops at the
// first element that cannot be read.
template <class Io, class T>
void Read_Elements(Io& io, std::vector<T>& list, size_t n) {
    list.reserve(n);
    for (size_t i = 0; i < n; ++i) {
        Fields(io, list.emplace_back());
        if (!io.Ok()) return;
    }
}

class DbReader {
public:
    explicit DbReader(const std::vector<uint8_t>& bytes) : R(bytes) {}

    ByteReader R;
    bool Damaged = false;

    bool Ok() const { return !R.Failed && !Damaged; }

    void operator()(std::string& s) { R.Text(s); }
    void operator()(double& v) { v = R.F64(); }
    void operator()(int32_t& v) { v = R.I32(); }
    void operator()(int16_t& v) { v = R.I16(); }

    template <class T>
    void Counted_Array(std::vector<T>& a, int32_t& count, CountRule rule) {
        Array(a);
        count = R.I32();
        // After a cut-off every value reads as zero; only values really read are judged.
        if (Ok() && !Count_Fits(a.size(), count, rule)) Damaged = true;
    }

    // Whether a list of n elements of T can still fit in the bytes left.
    template <class T>
    bool Fits(size_t n) const { return n <= R.Remaining() / Least_Size<T>(); }
    // The same for an array the file announces: when it cannot fit, the file
    // is cut off and the reader stops before allocating.
    template <class T>
    bool Room_For(size_t n) {
        if (Fits<T>(n)) return true;
        R.Failed = true;
        return false;
    }

private:
    template <class T>
    void Array(std::vector<T>& a) {
        a.clear();
        const int16_t dims = R.I16();
        if (!Ok() || dims == 0) return;
        if (dims != 1) { Damaged = true; return; }
        const int32_t n = R.I32();
        const int32_t lower = R.I32();
        if (!Ok()) return;
        // The writer never writes an existing array without elements, so every
        // file that reads back Ok is exactly what the writer makes of its records.
        if (n <= 0 || lower != 0) { Damaged = true; return; }
        if (!Room_For<T>(static_cast<size_t>(n))) return;
        Read_Elements(*this, a, static_cast<size_t>(n));
    }
};

// Slots 0 .. count; a slot the list does not hold is written as an empty element.
template <class Io, class T>
void Each_Slot(Io& io, const std::vector<T>& list, int32_t count) {
    const T empty{};
    for (int64_t i = 0; i <= static_cast<int64_t>(count); ++i) {
        const size_t at = static_cast<size_t>(i);
        Fields(io, at < list.size() ? list[at] : empty);
    }
}

template <class T>
std::vector<uint8_t> Encode_List(const std::vector<T>& list, int32_t count) {
    DbSizer sizer;
    Each_Slot(sizer, list, count);
    std::vector<uint8_t> bytes(sizer.Size);
    DbWriter w(bytes);
    Each_Slot(w, list, count);
    bytes.resize(static_cast<size_t>(w.At() - bytes.data()));
    return bytes;
}

template <class T>
DbReadResult Decode_List_Into(const std::vector<uint8_t>& bytes, int32_t& count, std::vector<T>& list) {
    DbReader reader(bytes);
    list.clear();
    // A count the file can hold is worth reserving for; a larger one is wrong anyway.
    if (count >= 0 && reader.Fits<T>(static_cast<size_t>(count) + 1)) list.reserve(static_cast<size_t>(count) + 1);
    const int64_t trusted = count;
    const T spare_record{};
    std::optional<size_t> spare;  // the first empty record
    for (size_t i = 0;; ++i) {
        Fields(reader, list.emplace_back());
        if (!reader.Ok()) {
            list.pop_back();
            break;
        }
        const bool empty = list.back() == spare_record;
        if (empty && static_cast<int64_t>(i) == trusted) return DbReadResult::Ok;
        if (empty && !spare) spare = i;
        // Once past the settings' count, the file's own spare ends the records.
        if (spare && static_cast<int64_t>(i) >= trusted) break;
    }
    if (!spare) return reader.Damaged ? DbReadResult::Damaged : DbReadResult::Short;
    list.resize(*spare + 1);
    count = static_cast<int32_t>(*spare);
    return DbReadResult::Ok;
}

template <class T>
DbReadResult Decode_List(const std::vector<uint8_t>& bytes, int32_t& count, std::vector<T>& list) {
    const DbReadResult result = Decode_List_Into(bytes, count, list);
    if (result != DbReadResult::Ok) list = std::vector<T>(1);
    return result;
}

template <class T>
DbReadResult Read_List(const std::string& path, int32_t& count, std::vector<T>& list) {
    auto bytes = Read_Whole_File(path);
    if (!bytes) {
        list = std::vector<T>(1);
        return DbReadResult::Missing;
    }
    return Decode_List(*bytes, count, list);
}

}  // namespace

std::vector<uint8_t> Encode_Airport_Db(const std::vector<AirportRecord>& db, int32_t count) {
    return Encode_List(db, count);
}

std::vector<uint8_t> Encode_Airspace_Files(const std::vector<std::string>& files, int32_t count) {
    return Encode_List(files, count);
}

const char* Db_Read_Result_Text(DbReadResult result) {
    switch (result) {
        case DbReadResult::Ok: return "it was read";
        case DbReadResult::Missing: return "it is missing or cannot be opened";
        case DbReadResult::Short: return "it ends in the middle of a record";
        case DbReadResult::Damaged: return "a record in it is not laid out as the program writes it";
    }
    return "it cannot be read";
}

DbReadResult Decode_Airport_Db(const std::vector<uint8_t>& bytes, int32_t& count, std::vector<AirportRecord>& db) {
    return Decode_List(bytes, count, db);
}

DbReadResult Decode_Airspace_Files(const std::vector<uint8_t>& bytes, int32_t& count, std::vector<std::string>& files) {
    return Decode_List(bytes, count, files);
}

bool Write_Airport_Db(const std::string& path, const std::vector<AirportRecord>& db, int32_t count) {
    return Replace_File(path, Encode_Airport_Db(db, count));
}

bool Write_Airspace_Files(const std::string& path, const std::vector<std::string>& files, int32_t count) {
    return Replace_File(path, Encode_Airspace_Files(files, count));
}

DbReadResult Read_Airport_Db(const std::string& path, int32_t& count, std::vector<AirportRecord>& db) {
    return Read_List(path, count, db);
}

DbReadResult Read_Airspace_Files(const std::string& path, int32_t& count, std::vector<std::string>& files) {
    return Read_List(path, count, files);
}

}  // namespace tarmaq

#include "database/database_files.h"

#include <algorithm>
#include <concepts>
#include <cstdint>
#include <cstring>
#include <optional>
#include <type_traits>

#include "database/run_pieces.h"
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

// Writes the records a value at a time into out, a PieceWriter onto a file
// or a buffer in memory; a world-sized database has millions of values.
template <class Out>
class DbWriter {
public:
    explicit DbWriter(Out& out) : out_(out) {}

    void operator()(const std::string& s) {
        // The count says at most 65535 bytes; a longer text is cut, as ByteWriter::Text cuts it.
        const size_t n = ByteWriter::Text_Size(s) - 2;
        Put(static_cast<uint16_t>(n));
        out_.Put(s.data(), n);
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

private:
    // Every target of this program is little-endian: a value's bytes as laid out.
    template <class V>
    void Put(V v) { out_.Put(&v, sizeof v); }

    Out& out_;
};

// Counts the bytes an element takes at least.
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

// Whether n elements of T, a count the file gives (below 2^32), can fit in
// bytes: reckoned in 64 bits, so no product wraps in the 32-bit program.
template <class T>
bool List_Fits(uint64_t n, size_t bytes) {
    return n <= UINT32_MAX && n * Least_Size<T>() <= bytes;
}

// An element's bytes as the reader steps over them: runs of a fixed number of
// bytes and texts, in order, found once from the element's own field list.
struct ElementLayout {
    struct Run {
        size_t Fixed = 0;  // bytes, or 0 for a text
    };
    Run Runs[8];
    int Count = 0;

    void operator()(const std::string&) { Runs[Count++] = Run{0}; }
    void operator()(double) { Add(8); }
    void operator()(int32_t) { Add(4); }
    void operator()(int16_t) { Add(2); }
    void Add(size_t n) {
        if (Count > 0 && Runs[Count - 1].Fixed > 0) Runs[Count - 1].Fixed += n;
        else Runs[Count++] = Run{n};
    }
    bool Fixed_Size() const { return Count == 1 && Runs[0].Fixed > 0; }

    // The shape of every element here: at most two texts, with fixed bytes
    // before (Lead), between (Mid) and after them (Tail).
    int Texts = 0;
    size_t Lead = 0, Mid = 0, Tail = 0;
    void Find_Shape() {
        for (int k = 0; k < Count; ++k) {
            if (Runs[k].Fixed == 0) ++Texts;
            else (Texts == 0 ? Lead : Texts == 1 ? Mid : Tail) += Runs[k].Fixed;
        }
        if (Texts == 1) std::swap(Mid, Tail);
    }
};

template <class T>
const ElementLayout& Layout_Of() {
    static const ElementLayout layout = [] {
        ElementLayout l;
        const T empty{};
        Fields(l, empty);
        l.Find_Shape();
        return l;
    }();
    return layout;
}

// Steps over n elements laid out as layout from at: where they end, or
// nothing when the bytes end first. A world-sized database has millions of
// elements, so this is the normal start's inner loop.
std::optional<size_t> Step_Elements(const uint8_t* const data, size_t at, const size_t end, const ElementLayout& layout,
                                    size_t n) {
    if (layout.Fixed_Size()) {
        const size_t bytes = n * layout.Runs[0].Fixed;
        if (bytes > end - at) return std::nullopt;
        return at + bytes;
    }
    auto text_step = [data](size_t at) { return 2 + (size_t{data[at]} | (size_t{data[at + 1]} << 8)); };
    size_t i = 0;
    // While even the longest element fits in the bytes left, no step can run
    // past them, so none is checked; only the texts' lengths are read.
    if (layout.Texts == 1 || layout.Texts == 2) {
        const size_t texts = static_cast<size_t>(layout.Texts);
        const size_t longest = layout.Lead + layout.Mid + layout.Tail + texts * (2 + 0xFFFF);
        const uint8_t* p = data + at;
        const uint8_t* const safe_end = end - at >= longest ? data + end - longest : p;
        if (texts == 1) {
            // From one element's text count to the next's: the count, the
            // text, and the fixed runs after it and before the next text. The
            // next count's place needs only the text's length, so the rest of
            // the step is taken while the count is being read.
            const size_t step = 2 + layout.Tail + layout.Lead;
            const uint8_t* count = p + layout.Lead;
            for (; i < n && count - layout.Lead < safe_end; ++i) {
                __builtin_prefetch(count + 1024);
                uint16_t length;
                std::memcpy(&length, count, 2);
                count += step + length;
            }
            p = count - layout.Lead;
        } else {
            for (; i < n && p < safe_end; ++i) {
                __builtin_prefetch(p + 1024);
                uint16_t length;
                std::memcpy(&length, p + layout.Lead, 2);
                const uint8_t* const second = p + layout.Lead + 2 + length + layout.Mid;
                std::memcpy(&length, second, 2);
                p = second + 2 + length + layout.Tail;
            }
        }
        at = static_cast<size_t>(p - data);
    }
    for (; i < n; ++i) {
        for (int k = 0; k < layout.Count; ++k) {
            size_t step = layout.Runs[k].Fixed;
            if (step == 0) {
                if (end - at < 2) return std::nullopt;
                step = text_step(at);
            }
            if (end - at < step) return std::nullopt;
            at += step;
        }
    }
    return at;
}

// Reads the records field by field and judges the file as it goes. DbSkipper
// judges exactly the same bytes in the same order without building anything.
class DbReader {
public:
    DbReader(const uint8_t* data, size_t size) : R(data, size) {}

    ByteReader R;
    bool Damaged = false;

    bool Ok() const { return !R.Failed && !Damaged; }

    void operator()(std::string& s) { R.Text(s); }
    void operator()(double& v) { Value(v); }
    void operator()(int32_t& v) { Value(v); }
    void operator()(int16_t& v) { Value(v); }

    template <class T>
    void Counted_Array(std::vector<T>& a, int32_t& count, CountRule rule) {
        const size_t elements = Array(a);
        count = R.I32();
        // After a cut-off every value reads as zero; only values really read are judged.
        if (Ok() && !Count_Fits(elements, count, rule)) Damaged = true;
    }

    // Whether a list of n elements of T can still fit in the bytes left.
    template <class T>
    bool Fits(size_t n) const { return List_Fits<T>(n, R.Remaining()); }
    // The same for an array the file announces: when it cannot fit, the file
    // is cut off and the reader stops before allocating.
    template <class T>
    bool Room_For(size_t n) {
        if (Fits<T>(n)) return true;
        R.Failed = true;
        return false;
    }

    // Reads n elements into the emptied list, each built in place and filled
    // at once: the records of a world-sized database are far larger than the
    // caches, so a pass that only constructs them would cost as much again.
    // Stops at the first element that cannot be read.
    template <class T>
    void Elements(std::vector<T>& list, size_t n) {
        list.reserve(n);
        for (size_t i = 0; i < n; ++i) {
            Fields(*this, list.emplace_back());
            if (!Ok()) return;
        }
    }

private:
    template <class V>
    void Value(V& v) { R.Get_Value(v); }

    // The array's elements as the file gives them; how many were read.
    template <class T>
    size_t Array(std::vector<T>& a) {
        a.clear();
        const int16_t dims = R.I16();
        if (!Ok() || dims == 0) return 0;
        if (dims != 1) { Damaged = true; return 0; }
        const int32_t n = R.I32();
        const int32_t lower = R.I32();
        if (!Ok()) return 0;
        // The writer never writes an existing array without elements, so every
        // file that reads back Ok is exactly what the writer makes of its records.
        if (n <= 0 || lower != 0) { Damaged = true; return 0; }
        const size_t count = static_cast<size_t>(n);
        if (!Room_For<T>(count)) return 0;
        Elements(a, count);
        return count;
    }
};

// Steps over records as DbReader reads them, judging the same bytes in the
// same order and keeping none of them; its place stays in a register, as a
// normal start steps over every record this way.
class DbSkipper {
public:
    DbSkipper(const uint8_t* data, size_t size, size_t at) : data_(data), end_(size), at_(at) {}

    bool Failed = false;
    bool Damaged = false;
    bool Ok() const { return !Failed && !Damaged; }
    size_t Position() const { return at_; }

    void operator()(const std::string&) { Skip(Value<uint16_t>()); }
    void operator()(const double&) { Skip(8); }
    void operator()(const int32_t&) { Skip(4); }
    void operator()(const int16_t&) { Skip(2); }

    template <class T>
    void Counted_Array(const std::vector<T>&, const int32_t&, CountRule rule) {
        size_t elements = 0;
        const int16_t dims = Value<int16_t>();
        if (Ok() && dims != 0) {
            if (dims != 1) {
                Damaged = true;
            } else {
                const int32_t n = Value<int32_t>();
                const int32_t lower = Value<int32_t>();
                if (Ok() && (n <= 0 || lower != 0)) {
                    Damaged = true;
                } else if (Ok()) {
                    elements = static_cast<size_t>(n);
                    if (!List_Fits<T>(elements, end_ - at_)) {
                        Failed = true;
                    } else if (const std::optional<size_t> after =
                                   Step_Elements(data_, at_, end_, Layout_Of<T>(), elements)) {
                        at_ = *after;
                    } else {
                        Failed = true;
                    }
                }
            }
        }
        const int32_t count = Value<int32_t>();
        if (Ok() && !Count_Fits(elements, count, rule)) Damaged = true;
    }

private:
    void Skip(size_t n) {
        if (Failed || n > end_ - at_) Failed = true;
        else at_ += n;
    }
    // A value read as ByteReader reads it: zero once the bytes have ended.
    template <class V>
    V Value() {
        V v = 0;
        if (Failed || sizeof v > end_ - at_) {
            Failed = true;
        } else {
            std::memcpy(&v, data_ + at_, sizeof v);
            at_ += sizeof v;
        }
        return v;
    }

    const uint8_t* data_;
    size_t end_;
    size_t at_;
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
    std::vector<uint8_t> bytes;
    MemoryFile memory(bytes);
    PieceWriter out(memory);
    DbWriter<PieceWriter> w(out);
    Each_Slot(w, list, count);
    out.Finish();
    return bytes;
}

template <class T>
bool Write_List(const std::string& path, const std::vector<T>& list, int32_t count) {
    return Replace_File(path, [&](WritableFile& file) {
        PieceWriter out(file);
        DbWriter<PieceWriter> w(out);
        Each_Slot(w, list, count);
        return out.Finish();
    });
}

// Whether the record read from start to end is an empty one. An empty record
// takes the least bytes a record can, so only those are decoded to be sure.
template <class T>
bool Is_Empty_Record(const uint8_t* data, size_t start, size_t end) {
    static const T empty{};
    if (end - start != Least_Size<T>()) return false;
    DbReader again(data + start, Least_Size<T>());
    T whole;
    Fields(again, whole);
    return whole == empty;
}

// One record stepped over from at, as the walk from the file's start reads it.
struct RecordStep {
    size_t End = 0;  // where it ends, when Ok
    bool Ok = false;
    bool Damaged = false;  // when not Ok: a record not laid out as written, else cut off
    bool Empty = false;
};

// Empty is found only when asked for.
template <class T>
RecordStep Step_Record(const uint8_t* data, size_t size, size_t at, bool find_empty = true) {
    static const T scratch{};
    DbSkipper skipper(data, size, at);
    Fields(skipper, scratch);
    RecordStep step;
    step.Ok = skipper.Ok();
    step.Damaged = skipper.Damaged;
    step.End = skipper.Position();
    step.Empty = find_empty && step.Ok && Is_Empty_Record<T>(data, at, step.End);
    return step;
}

// Where the records end, as the records read so far say: at the settings'
// count when that record is empty, else at the file's own spare (its first
// empty record) once past that count.
class RecordsEnd {
public:
    explicit RecordsEnd(int32_t count) : trusted_(count) {}

    // Takes record i, read whole; true once the records end with it.
    bool Take(size_t i, bool empty) {
        if (empty && static_cast<int64_t>(i) == trusted_) {
            last_ = i;
            return true;
        }
        if (empty && spare_ == kNone) spare_ = i;
        return spare_ != kNone && static_cast<int64_t>(i) >= trusted_;
    }

    // The result once the records are taken (or a record could not be read,
    // damaged as given); the list of them and count cut to where they end.
    template <class List>
    DbReadResult Finish(bool damaged, int32_t& count, List& list) const {
        const size_t last = last_ != kNone ? last_ : spare_;
        if (last == kNone) return damaged ? DbReadResult::Damaged : DbReadResult::Short;
        list.resize(last + 1);
        count = static_cast<int32_t>(last);
        return DbReadResult::Ok;
    }

private:
    static constexpr size_t kNone = SIZE_MAX;
    int64_t trusted_;
    size_t last_ = kNone;   // the settings' count, borne out
    size_t spare_ = kNone;  // the first empty record
};

// A stretch of the database image indexed on a thread of its own: the records
// from From on, until one ends at or past Until or one cannot be read.
struct Stretch {
    size_t From = 0, Until = 0;
    std::vector<size_t> Starts;
    std::vector<uint8_t> Empty;
    size_t End = 0;        // where the records read whole end
    bool Stopped = false;  // the record at End could not be read whole
};

void Walk_Stretch(const uint8_t* data, size_t size, Stretch& s) {
    s.End = s.From;
    while (s.End < s.Until) {
        const RecordStep step = Step_Record<AirportRecord>(data, size, s.End);
        if (!step.Ok) {
            s.Stopped = true;
            return;
        }
        s.Starts.push_back(s.End);
        s.Empty.push_back(step.Empty ? 1 : 0);
        s.End = step.End;
    }
}

uint16_t U16_At(const uint8_t* data, size_t at) {
    uint16_t v;
    std::memcpy(&v, data + at, 2);
    return v;
}

// Whether an airport's record may begin at `at`: a name and an ICAO code of
// the lengths airports have, then a runway list's dimension count. Only a
// quick guess that spares reading records from every place.
bool May_Begin_Airport(const uint8_t* data, size_t size, size_t at) {
    if (size - at < 2) return false;
    const size_t icao_at = at + 2 + U16_At(data, at);
    if (U16_At(data, at) > 255 || size - at < icao_at - at + 2) return false;
    const size_t icao = U16_At(data, icao_at);
    const size_t dims_at = icao_at + 2 + icao + 2 * 8 + 7 * 4;
    return icao <= 15 && dims_at + 2 <= size && U16_At(data, dims_at) <= 1;
}

// Where the first record that seems to begin in [from, until) begins (four
// records, or all the rest of the file, read whole from there), or nothing.
// Places are tried in runs spread over the range, so one large airport the
// range begins in does not hide the small ones after it. Only a guess: the
// records read up to it from the file's start decide whether it is one.
std::optional<size_t> Find_Airport_Start(const uint8_t* data, size_t size, size_t from, size_t until) {
    constexpr size_t kRun = 1024;
    const size_t step = std::max<size_t>(4096, (until - from) / 64);
    for (size_t run = from; run < until; run += step) {
        for (size_t at = run; at < std::min(run + kRun, until); ++at) {
            if (!May_Begin_Airport(data, size, at)) continue;
            size_t end = at;
            int read = 0;
            bool ok = true;
            while (ok && read < 4 && end < size) {
                const RecordStep record = Step_Record<AirportRecord>(data, size, end, false);
                ok = record.Ok;
                end = record.End;
                ++read;
            }
            if (ok) return at;
        }
    }
    return std::nullopt;
}

// The least bytes a stretch is worth a thread for; smaller ones are walked
// one after another.
constexpr size_t kThreadStretchBytes = 64 * 1024;

// The airports' records of the image, indexed in `pieces` stretches side by
// side, appended to starts (and whether each is empty to empty) in order as
// far as they are known to be the records a walk from the file's start reads;
// the place that walk goes on from is returned.
size_t Index_In_Stretches(const uint8_t* data, size_t size, unsigned pieces, std::vector<size_t>& starts,
                          std::vector<uint8_t>& empty) {
    std::vector<Stretch> stretches(pieces);
    auto nominal = [&](size_t k) { return size / pieces * k; };
    // Each stretch finds where it and the stretches after it begin: the same
    // guesses on every thread, so none waits for another.
    auto begins = [&](size_t k) -> std::optional<size_t> {
        if (k == 0) return 0;
        return Find_Airport_Start(data, size, nominal(k), k + 1 == pieces ? size : nominal(k + 1));
    };
    Run_Pieces(pieces, [&](unsigned k) {
        Stretch& s = stretches[k];
        const std::optional<size_t> from = begins(k);
        if (!from) {
            s.From = s.End = size + 1;  // no stretch of its own
            return;
        }
        s.From = *from;
        s.Until = size;
        for (size_t next = k + 1; next < pieces; ++next) {
            if (const std::optional<size_t> until = begins(next)) {
                s.Until = *until;
                break;
            }
        }
        Walk_Stretch(data, size, s);
    }, size / pieces >= kThreadStretchBytes);
    // From the file's start the walk takes each stretch's records from the
    // first it meets on: a guess may begin inside a record, but the records
    // read from it soon fall in with the file's own, and from a record the
    // file's own walk meets on, every record read is the one it reads.
    size_t at = 0;
    for (const Stretch& s : stretches) {
        if (s.From > size) continue;
        for (;;) {
            const auto met = std::lower_bound(s.Starts.begin(), s.Starts.end(), at);
            if (met != s.Starts.end() && *met == at) {
                const size_t first = static_cast<size_t>(met - s.Starts.begin());
                starts.insert(starts.end(), met, s.Starts.end());
                empty.insert(empty.end(), s.Empty.begin() + static_cast<std::ptrdiff_t>(first), s.Empty.end());
                at = s.End;
                if (s.Stopped) return at;
                break;
            }
            if (at >= s.End) break;
            const RecordStep step = Step_Record<AirportRecord>(data, size, at);
            if (!step.Ok) return at;
            starts.push_back(at);
            empty.push_back(step.Empty ? 1 : 0);
            at = step.End;
        }
    }
    return at;
}

// Reads the records up to the file's spare, the empty record that ends them,
// into list; count as Decode_Airport_Db takes and gives it.
template <class T>
DbReadResult Walk_List(const uint8_t* data, size_t size, int32_t& count, std::vector<T>& list) {
    DbReader reader(data, size);
    // A count the file can hold is worth reserving for; a larger one is wrong anyway.
    list.clear();
    if (count >= 0 && reader.template Fits<T>(static_cast<size_t>(count) + 1))
        list.reserve(static_cast<size_t>(count) + 1);
    RecordsEnd end(count);
    static const T empty{};
    for (size_t i = 0;; ++i) {
        T& record = list.emplace_back();
        Fields(reader, record);
        if (!reader.Ok()) {
            list.pop_back();
            break;
        }
        if (end.Take(i, record == empty)) break;
    }
    return end.Finish(reader.Damaged, count, list);
}

// The same judgement without building any record: where each record begins
// is noted instead. The airports' records can be indexed in pieces side by
// side first; the walk goes on from where those are known to be the records
// it reads, so the result is the same.
template <class T>
DbReadResult Index_List(const uint8_t* data, size_t size, int32_t& count, std::vector<size_t>& starts,
                        unsigned pieces) {
    starts.clear();
    if (count >= 0 && List_Fits<T>(static_cast<uint64_t>(count) + 1, size))
        starts.reserve(static_cast<size_t>(count) + 1);
    RecordsEnd end(count);
    size_t i = 0, at = 0;
    if constexpr (std::is_same_v<T, AirportRecord>) {
        if (pieces > 1) {
            std::vector<uint8_t> empty;
            at = Index_In_Stretches(data, size, pieces, starts, empty);
            for (; i < starts.size(); ++i)
                if (end.Take(i, empty[i] != 0)) return end.Finish(false, count, starts);
        }
    }
    for (;; ++i) {
        const RecordStep step = Step_Record<T>(data, size, at);
        if (!step.Ok) return end.Finish(step.Damaged, count, starts);
        starts.push_back(at);
        at = step.End;
        if (end.Take(i, step.Empty)) return end.Finish(false, count, starts);
    }
}

template <class T>
DbReadResult Decode_List(const uint8_t* data, size_t size, int32_t& count, std::vector<T>& list) {
    const DbReadResult result = Walk_List(data, size, count, list);
    if (result != DbReadResult::Ok) list = std::vector<T>(1);
    return result;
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
    return Decode_List(bytes.data(), bytes.size(), count, db);
}

DbReadResult Decode_Airspace_Files(const std::vector<uint8_t>& bytes, int32_t& count, std::vector<std::string>& files) {
    return Decode_List(bytes.data(), bytes.size(), count, files);
}

DbReadResult Index_Airport_Db(const uint8_t* data, size_t size, int32_t& count, std::vector<size_t>& starts,
                              unsigned pieces) {
    const DbReadResult result = Index_List<AirportRecord>(data, size, count, starts, pieces);
    if (result != DbReadResult::Ok) starts.clear();
    return result;
}

void Encode_Airports(const std::vector<AirportRecord>& list, size_t n, std::vector<uint8_t>& out,
                     std::vector<size_t>& starts) {
    const size_t base = out.size();
    MemoryFile memory(out);
    PieceWriter pieces(memory);
    DbWriter<PieceWriter> w(pieces);
    for (size_t i = 0; i < n && i < list.size(); ++i) {
        starts.push_back(base + pieces.Put_Count());
        Fields(w, list[i]);
    }
    pieces.Finish();
}

AirportRecord Decode_Airport_At(const uint8_t* data, size_t size, size_t start) {
    AirportRecord record;
    if (start > size) return record;
    DbReader reader(data + start, size - start);
    Fields(reader, record);
    return record;
}

bool Write_Airport_Db(const std::string& path, const std::vector<AirportRecord>& db, int32_t count) {
    return Write_List(path, db, count);
}

bool Write_Airport_Db(const std::string& path, AirportDb& db, int32_t count) {
    const auto pieces = db.Image_Pieces();
    if (pieces.empty() || count < 0 || db.size() != static_cast<size_t>(count) + 1)
        return Write_Airport_Db(path, db.Records(), count);
    return Replace_File(path, [&pieces](WritableFile& file) {
        for (auto [data, size] : pieces)
            if (!file.Write(data, size)) return false;
        return true;
    });
}

bool AirportDbFile::Finish(AirportDb& db, int32_t count) {
    return Finish_Temporary(db, count) && out_->Commit();
}

bool AirportDbFile::Finish_Temporary(AirportDb& db, int32_t count) {
    const auto pieces = db.Image_Pieces();
    size_t before_spare = 0;
    for (size_t i = 0; i + 1 < pieces.size(); ++i) before_spare += pieces[i].second;
    if (pieces.empty() || before_spare != appended_ || count < 0 || db.size() != static_cast<size_t>(count) + 1) {
        // The database is not what was appended here (no record at all, for
        // one): it is written whole instead.
        out_.reset();
        out_ = std::make_unique<FileReplacement>(path_);
        WritableFile* file = out_->File();
        if (!file) return false;
        if (pieces.empty() || count < 0 || db.size() != static_cast<size_t>(count) + 1) {
            PieceWriter pieces_out(*file);
            DbWriter<PieceWriter> w(pieces_out);
            Each_Slot(w, db.Records(), count);
            pieces_out.Finish();
        } else {
            for (auto [data, size] : pieces) file->Write(data, size);
        }
        return out_->Finish_Temporary();
    }
    out_->Write(pieces.back().first, pieces.back().second);
    return out_->Finish_Temporary();
}

bool Write_Airspace_Files(const std::string& path, const std::vector<std::string>& files, int32_t count) {
    return Write_List(path, files, count);
}

bool Write_Airspace_Files(FileReplacement& out, const std::vector<std::string>& files, int32_t count) {
    WritableFile* file = out.File();
    if (!file) return out.Finish_Temporary();
    PieceWriter pieces(*file);
    DbWriter<PieceWriter> w(pieces);
    Each_Slot(w, files, count);
    pieces.Finish();
    return out.Finish_Temporary();
}

DbReadResult Read_Airport_Db(const std::string& path, int32_t& count, AirportDb& db) {
    db.Release();
    std::optional<FileImage> image = FileImage::Open(path);
    if (!image) return DbReadResult::Missing;
    std::vector<size_t> starts;
    const DbReadResult result =
        Index_Airport_Db(image->Data(), image->Size(), count, starts, Pieces_For(image->Size(), kIndexStretchBytes));
    if (result == DbReadResult::Ok) db.Hold_Image(std::move(*image), std::move(starts));
    return result;
}

DbReadResult Read_Airspace_Files(const std::string& path, int32_t& count, std::vector<std::string>& files) {
    std::optional<FileImage> image = FileImage::Open(path);
    if (!image) {
        files = std::vector<std::string>(1);
        return DbReadResult::Missing;
    }
    return Decode_List(image->Data(), image->Size(), count, files);
}

}  // namespace tarmaq

// Builds scenery files in the simulator's compiled format from readable
// descriptions, for tests, benchmarks and the demo data.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "io/binary_stream.h"

namespace tarmaq::testing {

inline constexpr uint32_t kRecognitionMark = 0x87654321u;
inline constexpr size_t kBglHeaderSize = 176;

// A scenery file under construction: the fixed header (recognition mark at
// 118, header marker at 144, section offsets at 156 and 164) followed by
// whatever the sections append.
class BglFile {
public:
    explicit BglFile(bool recognition_mark = true, int32_t header_marker = 1);

    ByteWriter W;

    void Set_Airport_Section(int32_t offset) { W.Patch_I32(156, offset); }
    void Set_Boundary_Section(int32_t offset) { W.Patch_I32(164, offset); }
    int32_t Here() const { return static_cast<int32_t>(W.Size()); }
    const std::vector<uint8_t>& Bytes() const { return W.Bytes; }
    bool Save(const std::string& path) const;
};

// Raw words of the scenery format from readable values.
int32_t Latitude_To_Raw(double degrees);
int32_t Longitude_To_Raw(double degrees);
// A true heading in degrees as the signed word whose full circle is 2^32.
int32_t Heading_To_Raw(double degrees);
// 118.1 MHz as the word whose hexadecimal digits are 1181000.
int32_t Mhz_To_Raw(double mhz);

// Starts a record: its type word and a size word that End_Record fills in.
size_t Begin_Record(ByteWriter& w, int32_t type);
// Sets the size word of the record started at start to the bytes written after
// its header, or to size when one is given (to write damaged records).
void End_Record(ByteWriter& w, size_t start, std::optional<int32_t> size = std::nullopt);
// Any record: type, the bytes after its header, and a size word other than the
// true one when given (to write damaged records).
struct RawRecord {
    int32_t Type = 0;
    std::vector<uint8_t> Body;
    std::optional<int32_t> Size = std::nullopt;
};
void Write_Raw_Record(ByteWriter& w, const RawRecord& record);

// A position as the records lay it out from their +8: a zero word, the
// latitude, a zero word, the longitude.
void Write_Position(ByteWriter& w, double latitude, double longitude);

// Appends text and zero bytes up to a multiple of four bytes.
void Padded_Text(ByteWriter& w, const std::string& text);

// Visitor of the description variants: one lambda per alternative.
template <class... F>
struct Overloaded : F... {
    using F::operator()...;
};
template <class... F>
Overloaded(F...) -> Overloaded<F...>;  // clang 14 deduces no aggregate arguments by itself

// magdec.bgl with the grid offset at 110 and 360 x 181 values at G + 8;
// value(lat, lon) gives the raw grid value for whole lat -90..90, lon 0..359.
// grid_offset 0 writes a file that names no grid.
std::vector<uint8_t> Magdec_File(const std::function<int16_t(int lat, int lon)>& value, int32_t grid_offset = 128);

}  // namespace tarmaq::testing

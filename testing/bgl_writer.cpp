#include "testing/bgl_writer.h"

#include <cmath>

#include "io/file_io.h"

namespace tarmaq::testing {

BglFile::BglFile(bool recognition_mark, int32_t header_marker) {
    W.Zeros(kBglHeaderSize);
    if (recognition_mark) W.Patch_U32(118, kRecognitionMark);
    W.Patch_I32(144, header_marker);
}

int32_t Latitude_To_Raw(double degrees) { return static_cast<int32_t>(std::llrint(degrees * 10001750 / 90)); }

// Longitudes and headings wrap: the word's full range is one full circle.
static int32_t Circle_To_Raw(double degrees) {
    return static_cast<int32_t>(static_cast<uint32_t>(static_cast<uint64_t>(std::llrint(degrees * 4294967296.0 / 360))));
}
int32_t Longitude_To_Raw(double degrees) { return Circle_To_Raw(degrees); }
int32_t Heading_To_Raw(double degrees) { return Circle_To_Raw(degrees); }

int32_t Mhz_To_Raw(double mhz) {
    uint32_t raw = 0;
    int shift = 0;
    for (long long digits = std::llrint(mhz * 10000); digits > 0; digits /= 10, shift += 4)
        raw |= static_cast<uint32_t>(digits % 10) << shift;
    return static_cast<int32_t>(raw);
}

size_t Begin_Record(ByteWriter& w, int32_t type) {
    const size_t start = w.Size();
    w.I32(type);
    w.I32(0);
    return start;
}

void End_Record(ByteWriter& w, size_t start, std::optional<int32_t> size) {
    w.Patch_I32(start + 4, size ? *size : static_cast<int32_t>(w.Size() - start - 8));
}

void Write_Raw_Record(ByteWriter& w, const RawRecord& record) {
    const size_t at = Begin_Record(w, record.Type);
    w.Raw(record.Body.data(), record.Body.size());
    End_Record(w, at, record.Size);
}

void Write_Position(ByteWriter& w, double latitude, double longitude) {
    w.I32(0);
    w.I32(Latitude_To_Raw(latitude));
    w.I32(0);
    w.I32(Longitude_To_Raw(longitude));
}

void Padded_Text(ByteWriter& w, const std::string& text) {
    w.Raw(text.data(), text.size());
    w.Zeros((4 - text.size() % 4) % 4);
}

bool BglFile::Save(const std::string& path) const { return Write_Whole_File(path, W.Bytes); }

std::vector<uint8_t> Magdec_File(const std::function<int16_t(int lat, int lon)>& value, int32_t grid_offset) {
    ByteWriter w;
    w.Zeros(114);
    w.Patch_I32(110, grid_offset);
    if (grid_offset < 1) return w.Bytes;
    size_t grid_at = static_cast<size_t>(grid_offset) + 8;
    if (grid_at > w.Size()) w.Zeros(grid_at - w.Size());
    w.Bytes.resize(grid_at);
    for (int lon = 0; lon < 360; ++lon)
        for (int lat = -90; lat <= 90; ++lat) w.I16(value(lat, lon));
    return w.Bytes;
}

}  // namespace tarmaq::testing

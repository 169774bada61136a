#include "testing/bgl_writer.h"

#include "io/file_io.h"

namespace tarmaq::testing {

BglFile::BglFile(bool recognition_mark, int32_t header_marker) {
    W.Zeros(kBglHeaderSize);
    if (recognition_mark) W.Patch_U32(118, kRecognitionMark);
    W.Patch_I32(144, header_marker);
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

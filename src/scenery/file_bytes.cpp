#include "scenery/file_bytes.h"

#include "io/file_io.h"

namespace tarmaq {

LoadResult FileBytes::Load(const std::string& path) {
    InFile f(path);
    return Load(f);
}

LoadResult FileBytes::Load(InFile& f) {
    Overrun = false;
    const int64_t size = f.Size();
    if (size < 0) {
        Release();
        return LoadResult::Unreadable;
    }
    if (size > kLargestSceneryFile) {
        Release();
        // A folder opens too on some systems and reports a length of no
        // meaning; it is unreadable, not large.
        uint8_t first = 0;
        return f.Read_At(0, &first, 1) ? LoadResult::TooLarge : LoadResult::Unreadable;
    }
    // One buffer of the exact size, reusing the last file's when it is large
    // enough (only what it never held is cleared); otherwise the last one goes
    // before the new one is taken.
    const size_t length = static_cast<size_t>(size);
    if (Bytes.capacity() < length + 1) std::vector<uint8_t>().swap(Bytes);
    Bytes.resize(length + 1);
    size_t got = 0;
    if (length > 0 && !f.Read_From_Start(Bytes.data(), length, got)) {
        Release();
        return LoadResult::Unreadable;
    }
    // A file that shrank since its length was taken ends where its bytes end.
    if (got < length) Bytes.resize(got + 1);
    Bytes[got] = 0;
    return LoadResult::Loaded;
}

void FileBytes::Assign(const std::vector<uint8_t>& contents) { Assign(contents.data(), contents.size()); }

void FileBytes::Assign(const uint8_t* data, size_t size) {
    Bytes.assign(data, data + size);
    Bytes.push_back(0);
    Overrun = false;
}

void FileBytes::Release() {
    Bytes.assign(1, 0);
    Bytes.shrink_to_fit();
    Overrun = false;
}

bool FileBytes::Check(int64_t offset, int64_t count) const {
    const int64_t size = static_cast<int64_t>(Bytes.size());
    // Written so that no sum can overflow, whatever a damaged file offers.
    if (offset < 0 || count < 0 || offset > size || count > size - offset) {
        Overrun = true;
        return false;
    }
    return true;
}

uint8_t Read_Byte(const FileBytes& file, int64_t offset) {
    if (!file.Check(offset, 1)) return 0;
    return file.Bytes[static_cast<size_t>(offset)];
}

int16_t Read_Word(const FileBytes& file, int64_t offset) {
    if (!file.Check(offset, 2)) return 0;
    const uint8_t* b = file.Bytes.data() + offset;
    return static_cast<int16_t>(static_cast<uint16_t>(b[0] | (b[1] << 8)));
}

int32_t Read_Long(const FileBytes& file, int64_t offset) {
    if (!file.Check(offset, 4)) return 0;
    const uint8_t* b = file.Bytes.data() + offset;
    uint32_t v = uint32_t{b[0]} | (uint32_t{b[1]} << 8) | (uint32_t{b[2]} << 16) | (uint32_t{b[3]} << 24);
    return static_cast<int32_t>(v);
}

std::string Read_Text_Field(const FileBytes& file, int64_t offset, int32_t length) {
    if (!file.Check(offset, length)) return {};
    std::string text;
    const uint8_t* b = file.Bytes.data() + offset;
    for (int32_t i = 0; i < length; ++i)
        if (b[i] != 0) text.push_back(static_cast<char>(b[i]));
    return text;
}

}  // namespace tarmaq

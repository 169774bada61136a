#include "io/file_io.h"

#include <cstdio>
#include <filesystem>
#include <memory>

#include "io/native_path.h"

namespace tarmaq {

namespace {
struct FileCloser {
    void operator()(std::FILE* f) const { std::fclose(f); }
};
using FilePtr = std::unique_ptr<std::FILE, FileCloser>;
constexpr long kLargestReservation = 1L << 30;
}  // namespace

bool File_Exists(const std::string& path) {
    std::error_code ec;
    return std::filesystem::is_regular_file(Native_Path(path), ec);
}

std::optional<std::vector<uint8_t>> Read_Whole_File(const std::string& path) {
    FilePtr f(Open_File(path, "rb"));
    if (!f) return std::nullopt;
    std::vector<uint8_t> bytes;
    if (std::fseek(f.get(), 0, SEEK_END) == 0) {
        // A folder opens too on some systems and reports a size of no meaning;
        // its read then fails below.
        long size = std::ftell(f.get());
        std::fseek(f.get(), 0, SEEK_SET);
        if (size > 0 && size < kLargestReservation) {
            // Read straight into place. One byte more keeps a caller that adds a
            // trailing 0 (FileBytes) from copying the whole file again.
            bytes.reserve(static_cast<size_t>(size) + 1);
            bytes.resize(static_cast<size_t>(size));
            bytes.resize(std::fread(bytes.data(), 1, bytes.size(), f.get()));
        }
    }
    // Whatever the size did not announce: a file that grew, or one of unknown size.
    uint8_t buffer[1 << 16];
    size_t n;
    while (!std::ferror(f.get()) && (n = std::fread(buffer, 1, sizeof buffer, f.get())) > 0)
        bytes.insert(bytes.end(), buffer, buffer + n);
    if (std::ferror(f.get())) return std::nullopt;
    return bytes;
}

bool Write_At_Start(const std::string& path, const std::vector<uint8_t>& bytes) {
    FilePtr f(Open_File(path, "r+b"));
    if (!f) f.reset(Open_File(path, "wb"));
    if (!f) return false;
    if (!bytes.empty() && std::fwrite(bytes.data(), 1, bytes.size(), f.get()) != bytes.size()) return false;
    return std::fflush(f.get()) == 0;
}

bool Write_Whole_File(const std::string& path, const std::vector<uint8_t>& bytes) {
    FilePtr f(Open_File(path, "wb"));
    if (!f) return false;
    if (!bytes.empty() && std::fwrite(bytes.data(), 1, bytes.size(), f.get()) != bytes.size()) return false;
    return std::fflush(f.get()) == 0;
}

bool Delete_File(const std::string& path) {
    // Files only, as remove() does on Windows.
    std::error_code ec;
    const std::filesystem::path native = Native_Path(path);
    return !std::filesystem::is_directory(native, ec) && std::filesystem::remove(native, ec);
}

}  // namespace tarmaq

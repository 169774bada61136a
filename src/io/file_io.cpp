#include "io/file_io.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <memory>

#include "io/native_path.h"

#ifdef _WIN32
#include <io.h>
#else
#include <fcntl.h>
#include <unistd.h>
#endif

namespace tarmaq {

namespace {
struct FileCloser {
    void operator()(std::FILE* f) const { std::fclose(f); }
};
using FilePtr = std::unique_ptr<std::FILE, FileCloser>;
constexpr long kLargestReservation = 1L << 30;
// Replace_File hands its bytes over in pieces of this size.
constexpr size_t kWritePiece = size_t{1} << 20;

class SystemFile : public WritableFile {
public:
    explicit SystemFile(std::FILE* f) : f_(f) {}
    bool Write(const uint8_t* data, size_t n) override {
        return n == 0 || (f_ && std::fwrite(data, 1, n, f_.get()) == n);
    }
    bool Flush_To_Disk() override {
        if (!f_ || std::fflush(f_.get()) != 0) return false;
#ifdef _WIN32
        return _commit(_fileno(f_.get())) == 0;
#else
        return fsync(fileno(f_.get())) == 0;
#endif
    }
    bool Close() override { return f_ && std::fclose(f_.release()) == 0; }

private:
    FilePtr f_;
};

class SystemFileLayer : public FileLayer {
public:
    std::unique_ptr<WritableFile> Create(const std::string& path) override {
        std::FILE* f = Open_File(path, "wb");
        if (!f) return nullptr;
        return std::make_unique<SystemFile>(f);
    }
    bool Rename_Over(const std::string& from, const std::string& to) override {
#ifdef _WIN32
        // The C library's rename refuses an existing target here; the
        // library's filesystem rename replaces it.
        std::error_code ec;
        std::filesystem::rename(Native_Path(from), Native_Path(to), ec);
        return !ec;
#else
        if (std::rename(from.c_str(), to.c_str()) != 0) return false;
        // The rename lasts once the folder that holds the name is on disk. The
        // file is whole either way, so a folder that cannot be synced is no failure.
        std::string folder = std::filesystem::path(to).parent_path().string();
        if (folder.empty()) folder = ".";
        int fd = open(folder.c_str(), O_RDONLY | O_DIRECTORY);
        if (fd >= 0) {
            fsync(fd);
            close(fd);
        }
        return true;
#endif
    }
    bool Remove(const std::string& path) override { return Delete_File(path); }
};

FileLayer* g_layer = nullptr;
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

FileLayer& System_File_Layer() {
    static SystemFileLayer layer;
    return layer;
}

FileLayer& Current_File_Layer() { return g_layer ? *g_layer : System_File_Layer(); }

void Use_File_Layer(FileLayer* layer) { g_layer = layer; }

std::string Replacement_Path(const std::string& path) { return path + ".tmp"; }

bool Replace_File(const std::string& path, const std::function<bool(WritableFile&)>& write) {
    FileLayer& layer = Current_File_Layer();
    const std::string temp = Replacement_Path(path);
    std::unique_ptr<WritableFile> file = layer.Create(temp);
    if (!file) return false;
    bool ok = write(*file) && file->Flush_To_Disk();
    ok = file->Close() && ok;
    file.reset();
    if (ok && layer.Rename_Over(temp, path)) return true;
    layer.Remove(temp);
    return false;
}

bool Replace_File(const std::string& path, const std::vector<uint8_t>& bytes) {
    return Replace_File(path, [&bytes](WritableFile& f) {
        for (size_t at = 0; at < bytes.size(); at += kWritePiece)
            if (!f.Write(bytes.data() + at, std::min(kWritePiece, bytes.size() - at))) return false;
        return true;
    });
}

bool Write_At_Start(const std::string& path, const std::vector<uint8_t>& bytes) {
    std::vector<uint8_t> whole = bytes;
    if (File_Exists(path)) {
        std::optional<std::vector<uint8_t>> old = Read_Whole_File(path);
        if (!old) return false;
        if (old->size() > whole.size())
            whole.insert(whole.end(), old->begin() + static_cast<std::ptrdiff_t>(bytes.size()), old->end());
    }
    return Replace_File(path, whole);
}

}  // namespace tarmaq

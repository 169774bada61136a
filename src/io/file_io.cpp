#include "io/file_io.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <memory>

#include <cstring>

#include "io/native_path.h"

#ifdef _WIN32
#include <io.h>
#else
#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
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
        if (n == 0) return true;
        if (!f_ || std::fwrite(data, 1, n, f_.get()) != n) return false;
#ifdef __linux__
        // A large file is handed to the disk a few megabytes at a time as it
        // is written, so the flush at its end waits only for the last of it.
        written_ += n;
        if (written_ - handed_ >= kWritebackStep && std::fflush(f_.get()) == 0) {
            sync_file_range(fileno(f_.get()), static_cast<off_t>(handed_), static_cast<off_t>(written_ - handed_),
                            SYNC_FILE_RANGE_WRITE);
            handed_ = written_;
        }
#endif
        return true;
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
#ifdef __linux__
    static constexpr size_t kWritebackStep = size_t{4} << 20;
    size_t written_ = 0, handed_ = 0;
#endif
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

InFile::InFile(const std::string& path) : f_(Open_File(path, "rb")) {
    if (f_) std::setvbuf(f_.get(), nullptr, _IONBF, 0);
}

namespace {

bool Seek(std::FILE* f, int64_t offset, int whence) {
#ifdef _WIN32
    return _fseeki64(f, offset, whence) == 0;
#else
    return fseeko(f, static_cast<off_t>(offset), whence) == 0;
#endif
}

}  // namespace

bool InFile::Read_At(int64_t offset, void* out, size_t n) {
    if (!f_ || offset < 0) return false;
    return Seek(f_.get(), offset, SEEK_SET) && std::fread(out, 1, n, f_.get()) == n;
}

bool InFile::Read_From_Start(void* out, size_t n, size_t& got) {
    got = 0;
    if (!f_ || !Seek(f_.get(), 0, SEEK_SET)) return false;
    got = std::fread(out, 1, n, f_.get());
    return !std::ferror(f_.get());
}

int64_t InFile::Size() {
    if (!f_ || !Seek(f_.get(), 0, SEEK_END)) return -1;
#ifdef _WIN32
    const int64_t size = _ftelli64(f_.get());
#else
    const int64_t size = ftello(f_.get());
#endif
    return size >= 0 ? size : -1;
}

bool InFile::Read_All(std::vector<uint8_t>& out, size_t extra) {
    out.clear();
    if (!f_) return false;
    std::FILE* f = f_.get();
    const int64_t size = Size();
    if (std::fseek(f, 0, SEEK_SET) != 0) return false;
    if (size > 0 && size < kLargestReservation) {
        // Read straight into place; a buffer kept from an earlier file is
        // reused, and only what it never held before is cleared.
        out.reserve(static_cast<size_t>(size) + extra);
        out.resize(static_cast<size_t>(size));
        out.resize(std::fread(out.data(), 1, out.size(), f));
    }
    // Whatever the size did not announce: a file that grew, or one of unknown size.
    uint8_t buffer[1 << 16];
    size_t n;
    while (!std::ferror(f) && (n = std::fread(buffer, 1, sizeof buffer, f)) > 0)
        out.insert(out.end(), buffer, buffer + n);
    if (std::ferror(f)) {
        out.clear();
        return false;
    }
    out.insert(out.end(), extra, 0);
    return true;
}

std::optional<std::vector<uint8_t>> Read_Whole_File(const std::string& path) {
    InFile f(path);
    std::vector<uint8_t> bytes;
    if (!f.Read_All(bytes)) return std::nullopt;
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

FileReplacement::FileReplacement(const std::string& path)
    : layer_(Current_File_Layer()), path_(path), temp_(Replacement_Path(path)), file_(layer_.Create(temp_)) {
    failed_ = !file_;
}

FileReplacement::~FileReplacement() {
    if (!file_) return;
    file_.reset();
    layer_.Remove(temp_);
}

bool FileReplacement::Write(const uint8_t* data, size_t n) {
    if (failed_) return false;
    if (!file_->Write(data, n)) failed_ = true;
    return !failed_;
}

bool FileReplacement::Commit() {
    if (!file_) return false;
    bool ok = !failed_ && file_->Flush_To_Disk();
    ok = file_->Close() && ok;
    file_.reset();
    if (ok && layer_.Rename_Over(temp_, path_)) return true;
    layer_.Remove(temp_);
    return false;
}

bool Replace_File(const std::string& path, const std::function<bool(WritableFile&)>& write) {
    FileReplacement replacement(path);
    WritableFile* file = replacement.File();
    return file && write(*file) && replacement.Commit();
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

void PieceWriter::Put_Through(const void* data, size_t n) {
    const auto* p = static_cast<const uint8_t*>(data);
    if (n >= kBufferSize) {
        // Large pieces go to the file as they are, after what the buffer holds.
        Flush();
        if (!failed_ && !file_.Write(p, n)) failed_ = true;
        handed_ += n;
        return;
    }
    while (n > 0) {
        if (used_ == kBufferSize) Flush();
        const size_t take = n < kBufferSize - used_ ? n : kBufferSize - used_;
        std::memcpy(buffer_.get() + used_, p, take);
        used_ += take;
        p += take;
        n -= take;
    }
}

void PieceWriter::Flush() {
    if (used_ > 0 && !failed_ && !file_.Write(buffer_.get(), used_)) failed_ = true;
    handed_ += used_;
    used_ = 0;
}

bool PieceWriter::Finish() {
    Flush();
    return !failed_;
}

// What keeps an image's bytes: a mapping of the file, or a buffer read from it.
struct FileImage::Held {
    std::unique_ptr<uint8_t[]> Buffer;
#ifndef _WIN32
    void* Mapped = nullptr;
    size_t MappedSize = 0;
    ~Held() {
        if (Mapped) munmap(Mapped, MappedSize);
    }
#endif
};

std::optional<FileImage> FileImage::Open(const std::string& path) {
    auto held = std::make_shared<Held>();
    FileImage image;
#ifndef _WIN32
    {
        const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
        if (fd < 0) return std::nullopt;
        struct stat st {};
        if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
            ::close(fd);
            return std::nullopt;
        }
        const size_t size = static_cast<size_t>(st.st_size);
        // An image is read whole: its pages are mapped in one go, not a few
        // at each first touch.
#ifdef MAP_POPULATE
        constexpr int kFlags = MAP_PRIVATE | MAP_POPULATE;
#else
        constexpr int kFlags = MAP_PRIVATE;
#endif
        void* p = size > 0 ? mmap(nullptr, size, PROT_READ, kFlags, fd, 0) : MAP_FAILED;
        ::close(fd);
        if (size == 0) return image;
        if (p != MAP_FAILED) {
            held->Mapped = p;
            held->MappedSize = size;
            image.data_ = static_cast<const uint8_t*>(p);
            image.size_ = size;
            image.held_ = std::move(held);
            return image;
        }
        // A file the system will not map is read as below.
    }
#endif
    if (!File_Exists(path)) return std::nullopt;
    InFile f(path);
    const int64_t size = f.Size();
    if (size < 0) return std::nullopt;
    if (size == 0) return image;
    // The size first, so the buffer is allocated once and never cleared.
    held->Buffer.reset(new uint8_t[static_cast<size_t>(size)]);
    if (!f.Read_At(0, held->Buffer.get(), static_cast<size_t>(size))) return std::nullopt;
    image.size_ = static_cast<size_t>(size);
    image.data_ = held->Buffer.get();
    image.held_ = std::move(held);
    return image;
}

}  // namespace tarmaq

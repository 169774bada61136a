#include "io/file_io.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <memory>

#include <cerrno>
#include <cstring>

#include "io/native_path.h"

#ifdef _WIN32
#include <fcntl.h>
#include <io.h>
#include <share.h>
#include <sys/stat.h>
#else
#include <fcntl.h>
#include <sys/file.h>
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

thread_local std::string t_file_error;
thread_local WriteFailure t_write_failure;

// False, with the system's reason for the last failure noted.
bool Failed_With_Errno() {
    Set_File_Error(Errno_Text(errno));
    return false;
}

class SystemFile : public WritableFile {
public:
    explicit SystemFile(std::FILE* f) : f_(f) {}
    bool Write(const uint8_t* data, size_t n) override {
        if (n == 0) return true;
        if (!f_) return false;
        errno = 0;
        if (std::fwrite(data, 1, n, f_.get()) != n) return Failed_With_Errno();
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
        if (!f_) return false;
        if (std::fflush(f_.get()) != 0) return Failed_With_Errno();
#ifdef _WIN32
        return _commit(_fileno(f_.get())) == 0 || Failed_With_Errno();
#else
        return fsync(fileno(f_.get())) == 0 || Failed_With_Errno();
#endif
    }
    bool Close() override { return f_ && (std::fclose(f_.release()) == 0 || Failed_With_Errno()); }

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
        errno = 0;
        std::FILE* f = Open_File(path, "wb");
        if (!f) {
            Failed_With_Errno();
            return nullptr;
        }
        return std::make_unique<SystemFile>(f);
    }
    bool Rename_Over(const std::string& from, const std::string& to) override {
#ifdef _WIN32
        // The C library's rename refuses an existing target here; the
        // library's filesystem rename replaces it.
        std::error_code ec;
        std::filesystem::rename(Native_Path(from), Native_Path(to), ec);
        if (ec) Set_File_Error(ec.message());
        return !ec;
#else
        if (std::rename(from.c_str(), to.c_str()) != 0) return Failed_With_Errno();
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

#ifdef _WIN32
// A lock file opened with a sharing mode that refuses the other kind of lock.
// The last holder's removal of the file succeeds; while another has it open
// the removal is refused.
class ShareLock : public FileLock {
public:
    ShareLock(int fd, std::wstring path) : fd_(fd), path_(std::move(path)) {}
    ~ShareLock() override {
        _close(fd_);
        _wunlink(path_.c_str());
    }

private:
    int fd_;
    std::wstring path_;
};
#else
// flock on the lock file. The last holder removes the file when it lets go,
// so a lock taken on a file that has left its name meanwhile is taken again.
class FlockLock : public FileLock {
public:
    FlockLock(int fd, std::string path) : fd_(fd), path_(std::move(path)) {}
    ~FlockLock() override {
        // A shared lock that can become exclusive is the last one.
        if (::flock(fd_, LOCK_EX | LOCK_NB) == 0) ::unlink(path_.c_str());
        ::close(fd_);
    }

private:
    int fd_;
    std::string path_;
};
#endif

}  // namespace

std::unique_ptr<FileLock> FileLayer::Lock(const std::string& path, bool exclusive, LockResult& result) {
#ifdef _WIN32
    int fd = -1;
    const int flags = (exclusive ? _O_RDWR : _O_RDONLY) | _O_CREAT | _O_BINARY | _O_NOINHERIT;
    const errno_t e = _wsopen_s(&fd, Native_Path(path).c_str(), flags, exclusive ? _SH_DENYRW : _SH_DENYWR,
                                _S_IREAD | _S_IWRITE);
    if (e != 0) {
        // A sharing violation reads as EACCES here: the file is there, so it is held.
        result = e == EACCES && File_Exists(path) ? LockResult::Busy : LockResult::Failed;
        Set_File_Error(Errno_Text(e));
        return nullptr;
    }
    result = LockResult::Held;
    return std::make_unique<ShareLock>(fd, Native_Path(path).native());
#else
    for (;;) {
        const int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
        if (fd < 0) {
            result = LockResult::Failed;
            Failed_With_Errno();
            return nullptr;
        }
        if (::flock(fd, (exclusive ? LOCK_EX : LOCK_SH) | LOCK_NB) != 0) {
            const int e = errno;
            ::close(fd);
            result = e == EWOULDBLOCK ? LockResult::Busy : LockResult::Failed;
            Set_File_Error(Errno_Text(e));
            return nullptr;
        }
        struct stat held {}, named {};
        if (::fstat(fd, &held) == 0 && ::stat(path.c_str(), &named) == 0 && held.st_ino == named.st_ino &&
            held.st_dev == named.st_dev) {
            result = LockResult::Held;
            return std::make_unique<FlockLock>(fd, path);
        }
        ::close(fd);  // the file left its name while it was being locked: take the new one
    }
#endif
}

const std::string& Last_File_Error() { return t_file_error; }

void Set_File_Error(std::string reason) { t_file_error = std::move(reason); }

std::string Errno_Text(int error) {
    if (error == 0) return "an unknown error";
    return std::strerror(error);
}

std::string WriteFailure::Text() const {
    return File + (Replacing ? " could not be replaced (" : " could not be written (") + (Reason.empty() ? std::string("an unknown error") : Reason) + ")";
}

const WriteFailure& Last_Write_Failure() { return t_write_failure; }

void Set_Write_Failure(const std::string& file, const std::string& reason, bool replacing) {
    t_write_failure = WriteFailure{file, reason, replacing};
}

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
    if (!file_) Fail();
}

FileReplacement::~FileReplacement() {
    if (!file_ && !finished_) return;
    file_.reset();
    layer_.Remove(temp_);
}

void FileReplacement::Fail() {
    // The first failure is the one the system explained.
    if (!failed_) reason_ = Last_File_Error();
    failed_ = true;
    Set_Write_Failure(path_, reason_);
}

bool FileReplacement::Write(const uint8_t* data, size_t n) {
    if (failed_) return false;
    if (!file_->Write(data, n)) Fail();
    return !failed_;
}

bool FileReplacement::Finish_Temporary() {
    if (finished_) return true;
    if (!file_) {
        Fail();
        return false;
    }
    bool ok = !failed_;
    if (ok && !file_->Flush_To_Disk()) Fail();
    ok = !failed_;
    if (!file_->Close() && ok) Fail();
    ok = !failed_;
    file_.reset();
    if (!ok) {
        layer_.Remove(temp_);
        return false;
    }
    finished_ = true;
    return true;
}

bool FileReplacement::Put_In_Place() {
    if (!finished_) return false;
    if (!Put_Temporary_In_Place(path_)) return false;
    finished_ = false;
    return true;
}

bool FileReplacement::Commit() {
    if (!Finish_Temporary()) return false;
    if (Put_In_Place()) return true;
    layer_.Remove(temp_);
    finished_ = false;
    return false;
}

bool Put_Temporary_In_Place(const std::string& path) {
    if (Current_File_Layer().Rename_Over(Replacement_Path(path), path)) return true;
    Set_Write_Failure(path, Last_File_Error(), /*replacing=*/true);
    return false;
}

bool Replace_File(const std::string& path, const std::function<bool(WritableFile&)>& write) {
    FileReplacement replacement(path);
    WritableFile* file = replacement.File();
    if (!file) return false;
    if (!write(*file)) return false;  // the replacement noted why
    return replacement.Commit();
}

bool Replace_File(const std::string& path, const std::vector<uint8_t>& bytes) {
    return Replace_File(path, [&bytes](WritableFile& f) {
        for (size_t at = 0; at < bytes.size(); at += kWritePiece)
            if (!f.Write(bytes.data() + at, std::min(kWritePiece, bytes.size() - at))) return false;
        return true;
    });
}

std::optional<std::vector<uint8_t>> Bytes_At_Start(const std::string& path, const std::vector<uint8_t>& bytes) {
    std::vector<uint8_t> whole = bytes;
    if (File_Exists(path)) {
        errno = 0;
        std::optional<std::vector<uint8_t>> old = Read_Whole_File(path);
        if (!old) {
            Set_Write_Failure(path, Errno_Text(errno));
            return std::nullopt;
        }
        if (old->size() > whole.size())
            whole.insert(whole.end(), old->begin() + static_cast<std::ptrdiff_t>(bytes.size()), old->end());
    }
    return whole;
}

bool Write_At_Start(const std::string& path, const std::vector<uint8_t>& bytes) {
    const std::optional<std::vector<uint8_t>> whole = Bytes_At_Start(path, bytes);
    return whole && Replace_File(path, *whole);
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
        void* p = size > 0 ? mmap(nullptr, size, PROT_READ, MAP_PRIVATE, fd, 0) : MAP_FAILED;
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

// Whole-file reads and writes, as every file of the program is handled: opened,
// read or written in one piece and closed in the same call.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace tarmaq {

bool File_Exists(const std::string& path);
std::optional<std::vector<uint8_t>> Read_Whole_File(const std::string& path);
// Replaces the file's contents with bytes, written in place (no temporary
// file, nothing forced to the disk): for files that are made again whenever
// they are lost, such as test fixtures. The program's own files go through
// Replace_File.
bool Write_Whole_File(const std::string& path, const std::vector<uint8_t>& bytes);
bool Delete_File(const std::string& path);

// Why the last file operation of this thread that failed did, in the
// system's words ("No space left on device"); the file layers set it.
const std::string& Last_File_Error();
void Set_File_Error(std::string reason);
// The C library's text for an errno value.
std::string Errno_Text(int error);

// The last replacing write of this thread that failed: the file it was for
// and the system's reason. Replace_File and FileReplacement set it.
struct WriteFailure {
    std::string File;
    std::string Reason;
    // The file was written whole but could not take the old one's place.
    bool Replacing = false;
    // "FILE could not be written (REASON)", or "could not be replaced".
    std::string Text() const;
};
const WriteFailure& Last_Write_Failure();
void Set_Write_Failure(const std::string& file, const std::string& reason, bool replacing = false);

// A lock held on a file for as long as this object lives.
class FileLock {
public:
    virtual ~FileLock() = default;
};
enum class LockResult {
    Held,
    Busy,    // another process holds it
    Failed,  // the lock file cannot be made or opened: Last_File_Error says why
};

// A file open for writing, as a FileLayer gives it.
class WritableFile {
public:
    virtual ~WritableFile() = default;  // closes the file if Close was not called
    // All n bytes, or false.
    virtual bool Write(const uint8_t* data, size_t n) = 0;
    // Sends what was written through the system's caches to the disk.
    virtual bool Flush_To_Disk() = 0;
    virtual bool Close() = 0;
};

// The few file operations a replacing write is made of. The program uses the
// system's; the Windows program puts in its own, and tests one that fails
// where they choose.
class FileLayer {
public:
    virtual ~FileLayer() = default;
    // Creates the file, or empties an existing one; null when it cannot.
    virtual std::unique_ptr<WritableFile> Create(const std::string& path) = 0;
    // Renames from to to, replacing to, and makes the rename itself last.
    virtual bool Rename_Over(const std::string& from, const std::string& to) = 0;
    virtual bool Remove(const std::string& path) = 0;
    // Locks the file at path, made when missing, without waiting: exclusive
    // locks exclude every other lock, shared ones only exclusive ones. The
    // lock goes when the object does, or when the process ends however it ends.
    virtual std::unique_ptr<FileLock> Lock(const std::string& path, bool exclusive, LockResult& result);
};

// The portable layer: the C library's files, fsync and rename.
FileLayer& System_File_Layer();
// The layer Replace_File uses; null puts the system's back.
FileLayer& Current_File_Layer();
void Use_File_Layer(FileLayer* layer);

// Writes the file whole so that it is always either the old file or the new
// one: the bytes go to a temporary file in the same folder, which is flushed
// to the disk and then renamed over the file. When anything fails, the
// temporary file is removed, the old file is left as it was and the result is
// false. write puts the bytes into the temporary file.
bool Replace_File(const std::string& path, const std::function<bool(WritableFile&)>& write);
bool Replace_File(const std::string& path, const std::vector<uint8_t>& bytes);
// The temporary file Replace_File writes path through.
std::string Replacement_Path(const std::string& path);

// A replacing write made piece by piece over time, with the same outcome as
// Replace_File: the pieces go to the temporary file as they come, and Commit
// puts it in place of the file. Once a piece cannot be written the rest are
// not tried and Commit fails; a replacement never committed removes its
// temporary file and leaves the old file as it was.
class FileReplacement {
public:
    explicit FileReplacement(const std::string& path);
    ~FileReplacement();
    FileReplacement(const FileReplacement&) = delete;
    FileReplacement& operator=(const FileReplacement&) = delete;

    // The temporary file, whose writes go through Write; null when it could
    // not be made or a write failed. Its flush and close do nothing: Commit does both.
    WritableFile* File() { return failed_ || !file_ ? nullptr : &stream_; }
    bool Write(const uint8_t* data, size_t n);
    // Flushes the temporary file to the disk and renames it over the file;
    // false, with the temporary removed, when anything failed.
    bool Commit();
    // The first half of Commit: the temporary file flushed to the disk and
    // closed, and kept for Put_In_Place (or for whoever finishes the work
    // when this process is gone). False, with the temporary removed, when
    // anything failed.
    bool Finish_Temporary();
    // The second half: the finished temporary file renamed over the file.
    // False when the rename fails; the temporary is then kept.
    bool Put_In_Place();
    // Whether the temporary is finished and waits for Put_In_Place.
    bool Finished() const { return finished_; }
    // Leaves the finished temporary file where it is when this object goes,
    // for the next start to put in place.
    void Keep_Temporary() { finished_ = false; }
    const std::string& Path() const { return path_; }

private:
    FileLayer& layer_;
    std::string path_, temp_, reason_;
    std::unique_ptr<WritableFile> file_;
    bool failed_ = false, finished_ = false;
    void Fail();
    class Stream : public WritableFile {
    public:
        explicit Stream(FileReplacement& r) : r_(r) {}
        bool Write(const uint8_t* data, size_t n) override { return r_.Write(data, n); }
        bool Flush_To_Disk() override { return true; }
        bool Close() override { return true; }

    private:
        FileReplacement& r_;
    } stream_{*this};
};

// Renames a finished temporary file over its file through the current layer,
// as Put_In_Place does; false, with Last_Write_Failure set, when it cannot.
bool Put_Temporary_In_Place(const std::string& path);

// Puts bytes into a WritableFile a few at a time through one small buffer,
// handing them on a buffer at a time. Put never fails on its own: Finish
// says whether every byte reached the file.
class PieceWriter {
public:
    explicit PieceWriter(WritableFile& file) : file_(file), buffer_(new uint8_t[kBufferSize]) {}
    // Inline, so that a writer putting a value at a time costs a copy.
    void Put(const void* data, size_t n) {
        if (n <= kBufferSize - used_) {
            std::memcpy(buffer_.get() + used_, data, n);
            used_ += n;
        } else {
            Put_Through(data, n);
        }
    }
    bool Finish();
    // The bytes put so far, handed on or not.
    size_t Put_Count() const { return handed_ + used_; }

private:
    static constexpr size_t kBufferSize = size_t{1} << 16;
    void Put_Through(const void* data, size_t n);
    void Flush();
    WritableFile& file_;
    std::unique_ptr<uint8_t[]> buffer_;
    size_t used_ = 0, handed_ = 0;
    bool failed_ = false;
};

// A WritableFile that is a buffer in memory: what is written is appended to it.
class MemoryFile : public WritableFile {
public:
    explicit MemoryFile(std::vector<uint8_t>& bytes) : bytes_(bytes) {}
    bool Write(const uint8_t* data, size_t n) override {
        bytes_.insert(bytes_.end(), data, data + n);
        return true;
    }
    bool Flush_To_Disk() override { return true; }
    bool Close() override { return true; }

private:
    std::vector<uint8_t>& bytes_;
};

// A file open for reading without a stream buffer: each read is one read of
// the system, so four bytes read are four bytes, not a buffer's worth.
class InFile {
public:
    explicit InFile(const std::string& path);
    bool Is_Open() const { return f_ != nullptr; }
    // The file's length, 64-bit on every system; -1 when the system does not say.
    int64_t Size();
    // Up to n bytes from where the last read ended; 0 at the end or on a failure.
    size_t Read_Some(void* out, size_t n) { return f_ ? std::fread(out, 1, n, f_.get()) : 0; }
    // Exactly n bytes from offset; false when the file ends before them.
    bool Read_At(int64_t offset, void* out, size_t n);
    // Up to n bytes from the start into out, got of them; false when the read fails.
    bool Read_From_Start(void* out, size_t n, size_t& got);
    // The file's bytes from its start into out, which keeps its capacity;
    // extra zero bytes are added after them. False when the read fails.
    bool Read_All(std::vector<uint8_t>& out, size_t extra = 0);

private:
    struct Closer {
        void operator()(std::FILE* f) const { std::fclose(f); }
    };
    std::unique_ptr<std::FILE, Closer> f_;
};

// The bytes of a whole file, read-only. Where the system maps files into
// memory the file is mapped: nothing is copied and its pages come from the
// page cache, each mapped as it is first read (so threads reading parts of
// it map their parts side by side). Elsewhere it is read in one piece into a
// buffer of its own that is not zero-filled first. Copies share the bytes.
class FileImage {
public:
    // Nothing for a file that cannot be opened or is not a regular file.
    static std::optional<FileImage> Open(const std::string& path);
    FileImage() = default;
    const uint8_t* Data() const { return data_; }
    size_t Size() const { return size_; }

private:
    struct Held;
    std::shared_ptr<const Held> held_;
    const uint8_t* data_ = nullptr;
    size_t size_ = 0;
};

// Replaces the file with bytes followed by whatever an existing file holds
// beyond them: the bytes an in-place write from offset 0 would leave, written
// as Replace_File writes. Creates the file when it is missing; false (old file
// untouched) when an existing file cannot be read or the write fails.
bool Write_At_Start(const std::string& path, const std::vector<uint8_t>& bytes);
// The bytes Write_At_Start writes; nothing (Last_Write_Failure set) when an
// existing file cannot be read.
std::optional<std::vector<uint8_t>> Bytes_At_Start(const std::string& path, const std::vector<uint8_t>& bytes);

}  // namespace tarmaq

namespace tarmaq {

// The separator the running system joins paths with.
#ifdef _WIN32
inline constexpr char kPathSeparator = '\\';
#else
inline constexpr char kPathSeparator = '/';
#endif

// folder + separator + name, as the program names its own files in its folder.
inline std::string Join_Path(const std::string& folder, const std::string& name) {
    return folder + kPathSeparator + name;
}

}  // namespace tarmaq

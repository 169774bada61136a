// Whole-file reads and writes, as every file of the program is handled: opened,
// read or written in one piece and closed in the same call.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace tarmaq {

bool File_Exists(const std::string& path);
std::optional<std::vector<uint8_t>> Read_Whole_File(const std::string& path);
// Writes bytes from offset 0, keeping any longer tail of an existing file.
// Creates the file when it is missing.
bool Write_At_Start(const std::string& path, const std::vector<uint8_t>& bytes);
// Replaces the file's contents with bytes.
bool Write_Whole_File(const std::string& path, const std::vector<uint8_t>& bytes);
bool Delete_File(const std::string& path);

// A file open for reading without a stream buffer: each read is one read of
// the system, so four bytes read are four bytes, not a buffer's worth.
class InFile {
public:
    explicit InFile(const std::string& path);
    bool Is_Open() const { return f_ != nullptr; }
    // The file's length; -1 when the system does not say or it is too large.
    int64_t Size();
    // Up to n bytes from where the last read ended; 0 at the end or on a failure.
    size_t Read_Some(void* out, size_t n) { return f_ ? std::fread(out, 1, n, f_.get()) : 0; }
    // Exactly n bytes from offset; false when the file ends before them.
    bool Read_At(int64_t offset, void* out, size_t n);
    // The file's bytes from its start into out, which keeps its capacity;
    // extra zero bytes are added after them. False when the read fails.
    bool Read_All(std::vector<uint8_t>& out, size_t extra = 0);

private:
    struct Closer {
        void operator()(std::FILE* f) const { std::fclose(f); }
    };
    std::unique_ptr<std::FILE, Closer> f_;
};

// A file written from its start in pieces through one small buffer, which
// replaces the file's contents. Put never fails on its own: Close says
// whether every byte reached the file.
class OutFile {
public:
    explicit OutFile(const std::string& path);
    bool Is_Open() const { return f_ != nullptr; }
    // Inline, so that a writer putting a value at a time costs a copy.
    void Put(const void* data, size_t n) {
        if (n <= kBufferSize - used_) {
            std::memcpy(buffer_.get() + used_, data, n);
            used_ += n;
        } else {
            Put_Through(data, n);
        }
    }
    bool Close();

private:
    static constexpr size_t kBufferSize = size_t{1} << 16;
    void Put_Through(const void* data, size_t n);
    void Flush();
    struct Closer {
        void operator()(std::FILE* f) const { std::fclose(f); }
    };
    std::unique_ptr<std::FILE, Closer> f_;
    std::unique_ptr<uint8_t[]> buffer_;
    size_t used_ = 0;
    bool failed_ = false;
};

// The bytes of a whole file, read-only. Where the system maps files into
// memory the file is mapped: nothing is copied and its pages come from the
// page cache as they are read. Elsewhere it is read in one piece into a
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

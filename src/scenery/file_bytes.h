// The in-memory image of one scenery file and the primitive readers on it.
//
// A scenery file comes from outside and may be damaged. Every reader checks
// its offset: a read that would touch a byte outside the image returns 0 (an
// empty text for Read_Text_Field) and raises the image's Overrun flag, which
// stays raised until the next load. The walks test it and stop reading the
// file there, keeping what they have collected.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace tarmaq {

class InFile;

// The largest scenery file read: far above any facility file (a few MB), so
// that a file claiming more is taken as damaged instead of filling memory.
inline constexpr int64_t kLargestSceneryFile = int64_t{256} << 20;

enum class LoadResult {
    Loaded,
    Unreadable,  // missing, a folder, or a read that failed
    TooLarge,    // longer than kLargestSceneryFile: damaged, not read
};

class FileBytes {
public:
    // Holds every byte of the file at its own offset plus one trailing 0.
    std::vector<uint8_t> Bytes = std::vector<uint8_t>(1, 0);
    mutable bool Overrun = false;

    // Replaces the image with the whole file at path, read straight into an
    // image of its exact size plus the trailing 0, in the buffer the last file
    // left when it is large enough. Unless Loaded, leaves an image of one zero
    // byte.
    LoadResult Load(const std::string& path);
    // The same from a file already open.
    LoadResult Load(InFile& file);
    // Replaces the image with the given file contents.
    void Assign(const std::vector<uint8_t>& contents);
    void Assign(const uint8_t* data, size_t size);
    // Shrinks the image to one element.
    void Release();

    // Length of the file (the image holds one more byte).
    int64_t File_Length() const { return static_cast<int64_t>(Bytes.size()) - 1; }
    // True when bytes offset .. offset + count - 1 all lie inside the image;
    // otherwise raises Overrun and returns false.
    bool Check(int64_t offset, int64_t count) const;
};

uint8_t Read_Byte(const FileBytes& file, int64_t offset);
int16_t Read_Word(const FileBytes& file, int64_t offset);
int32_t Read_Long(const FileBytes& file, int64_t offset);
// The non-zero bytes among length bytes from offset. A negative length or a
// field passing the end of the image raises Overrun and gives an empty text.
std::string Read_Text_Field(const FileBytes& file, int64_t offset, int32_t length);

}  // namespace tarmaq

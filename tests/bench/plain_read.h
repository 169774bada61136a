// The benchmarks' physical reference: a file's bytes read as cat reads them,
// through one buffer that is reused from file to file and never cleared, so a
// figure beside it costs only what its own work adds to the read.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "io/file_io.h"

namespace tarmaq::bench {

class PlainReader {
public:
    // The bytes read from the file at path, or -1 when it cannot be read.
    int64_t Whole(const std::string& path) {
        InFile f(path);
        if (!f.Is_Open()) return -1;
        int64_t total = 0;
        size_t n;
        while ((n = f.Read_Some(buffer_.data(), buffer_.size())) > 0) total += static_cast<int64_t>(n);
        return total;
    }
    // Four bytes at offset, in one read.
    bool Four_At(const std::string& path, int64_t offset) {
        InFile f(path);
        return f.Is_Open() && f.Read_At(offset, buffer_.data(), 4);
    }
    const uint8_t* Buffer() const { return buffer_.data(); }

private:
    std::vector<uint8_t> buffer_ = std::vector<uint8_t>(128 * 1024);  // cat's buffer size
};

}  // namespace tarmaq::bench

// A fresh temporary folder for a test, removed with everything in it at the end.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace tarmaq::testing {

class TempFolder {
public:
    TempFolder();
    ~TempFolder();
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const std::string& Path() const { return path_; }
    // Path of a file or folder inside (relative name with "/" separators).
    std::string operator/(const std::string& relative) const { return path_ + "/" + relative; }
    std::string File(const std::string& name) const { return *this / name; }
    // Writes a file (creating its folders).
    void Write(const std::string& relative, const std::vector<uint8_t>& bytes) const;
    void Write(const std::string& relative, const std::string& text) const;

private:
    std::string path_;
};

}  // namespace tarmaq::testing

// The program's files written through the Windows API: a temporary file
// flushed with FlushFileBuffers, then moved over the old file with
// MoveFileExW(MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH).
#pragma once

#include "io/file_io.h"

namespace tarmaq::win32 {

class Win32FileLayer : public FileLayer {
public:
    std::unique_ptr<WritableFile> Create(const std::string& path) override;
    bool Rename_Over(const std::string& from, const std::string& to) override;
    bool Remove(const std::string& path) override;
};

// Makes Replace_File go through a Win32FileLayer for the rest of the run.
void Use_Win32_File_Layer();

}  // namespace tarmaq::win32

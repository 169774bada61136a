// The program's files written through the Windows API: a temporary file
// flushed with FlushFileBuffers, then moved over the old file with
// MoveFileExW(MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH). A file
// another program holds open is tried again for a while, then written in
// place through a handle that shares as a reader does. Locks are lock files
// opened without sharing (exclusive) or sharing reads only (shared).
#pragma once

#include "io/file_io.h"

namespace tarmaq::win32 {

class Win32FileLayer : public FileLayer {
public:
    std::unique_ptr<WritableFile> Create(const std::string& path) override;
    bool Rename_Over(const std::string& from, const std::string& to) override;
    bool Remove(const std::string& path) override;
    std::unique_ptr<FileLock> Lock(const std::string& path, bool exclusive, LockResult& result) override;

    // How long a held file is tried again before it is written in place.
    static constexpr int kRenameAttempts = 20;
    static constexpr unsigned kRenameRetryMs = 50;
};

// Makes Replace_File go through a Win32FileLayer for the rest of the run.
void Use_Win32_File_Layer();

}  // namespace tarmaq::win32

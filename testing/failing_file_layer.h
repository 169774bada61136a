// A file layer for tests that is the system's up to a chosen step of a
// replacing write and fails there, as a full disk or a lost device would: the
// file cannot be made, a write stops after some bytes, the flush, the close or
// the rename fails. What it wrote before failing stays on disk, as it would.
#pragma once

#include <cstddef>
#include <functional>
#include <string>

#include "io/file_io.h"

namespace tarmaq::testing {

enum class FileStep { None, Create, Write, Flush, Close, Rename };

class FailingFileLayer : public FileLayer {
public:
    FileStep FailAt = FileStep::None;
    // For FileStep::Write: the bytes of each file that reach the disk before a write fails.
    size_t BytesBeforeFailure = 0;
    // The files the failure is for (the temporary file's path is given); every file when empty.
    std::function<bool(const std::string& path)> Fails;
    // How many bytes the last file written through this layer holds on disk
    // when its write failed.
    size_t BytesOnDiskAtFailure = 0;
    int Failures = 0;

    std::unique_ptr<WritableFile> Create(const std::string& path) override;
    bool Rename_Over(const std::string& from, const std::string& to) override;
    bool Remove(const std::string& path) override;

    bool Fails_For(const std::string& path, FileStep step) const;
};

// Puts a layer in place for the scope's life.
class UseFileLayer {
public:
    explicit UseFileLayer(FileLayer& layer) { Use_File_Layer(&layer); }
    ~UseFileLayer() { Use_File_Layer(nullptr); }
    UseFileLayer(const UseFileLayer&) = delete;
    UseFileLayer& operator=(const UseFileLayer&) = delete;
};

}  // namespace tarmaq::testing

#include "testing/failing_file_layer.h"

#include <cerrno>

namespace tarmaq::testing {

namespace {

// What the system says for a disk that filled, or a device that went.
void Say_Full() { Set_File_Error(Errno_Text(ENOSPC)); }
void Say_Lost() { Set_File_Error(Errno_Text(EIO)); }

class FailingFile : public WritableFile {
public:
    FailingFile(FailingFileLayer& layer, std::string path, std::unique_ptr<WritableFile> real)
        : layer_(layer), path_(std::move(path)), real_(std::move(real)) {}

    bool Write(const uint8_t* data, size_t n) override {
        if (!layer_.Fails_For(path_, FileStep::Write)) return real_->Write(data, n);
        const size_t room = layer_.BytesBeforeFailure - written_;
        if (n <= room) {
            written_ += n;
            return real_->Write(data, n);
        }
        // The part that fits reaches the file, then the disk is full.
        real_->Write(data, room);
        written_ += room;
        real_->Flush_To_Disk();
        layer_.BytesOnDiskAtFailure = written_;
        ++layer_.Failures;
        Say_Full();
        return false;
    }
    bool Flush_To_Disk() override {
        if (layer_.Fails_For(path_, FileStep::Flush)) return Fail();
        return real_->Flush_To_Disk();
    }
    bool Close() override {
        const bool closed = real_->Close();
        if (layer_.Fails_For(path_, FileStep::Close)) return Fail();
        return closed;
    }

private:
    bool Fail() {
        ++layer_.Failures;
        Say_Lost();
        return false;
    }
    FailingFileLayer& layer_;
    std::string path_;
    std::unique_ptr<WritableFile> real_;
    size_t written_ = 0;
};

}  // namespace

bool FailingFileLayer::Fails_For(const std::string& path, FileStep step) const {
    return FailAt == step && (!Fails || Fails(path));
}

std::unique_ptr<WritableFile> FailingFileLayer::Create(const std::string& path) {
    if (Fails_For(path, FileStep::Create)) {
        ++Failures;
        Say_Full();
        return nullptr;
    }
    std::unique_ptr<WritableFile> real = System_File_Layer().Create(path);
    if (!real) return nullptr;
    return std::make_unique<FailingFile>(*this, path, std::move(real));
}

bool FailingFileLayer::Rename_Over(const std::string& from, const std::string& to) {
    if (Fails_For(from, FileStep::Rename)) {
        ++Failures;
        Say_Lost();
        return false;
    }
    return System_File_Layer().Rename_Over(from, to);
}

bool FailingFileLayer::Remove(const std::string& path) { return System_File_Layer().Remove(path); }

}  // namespace tarmaq::testing

#include "win32/win32_file_layer.h"

#include <windows.h>

#include "io/native_path.h"

namespace tarmaq::win32 {

namespace {

// The program's paths are bytes in the system's code page, converted where
// every file function converts them.
std::wstring Wide_Path(const std::string& path) { return Native_Path(path).native(); }

class Win32File : public WritableFile {
public:
    explicit Win32File(HANDLE h) : h_(h) {}
    ~Win32File() override { Close(); }
    bool Write(const uint8_t* data, size_t n) override {
        while (n > 0) {
            const DWORD piece = n > (1u << 30) ? (1u << 30) : static_cast<DWORD>(n);
            DWORD written = 0;
            if (h_ == INVALID_HANDLE_VALUE || !WriteFile(h_, data, piece, &written, nullptr) || written != piece)
                return false;
            data += piece;
            n -= piece;
        }
        return true;
    }
    bool Flush_To_Disk() override { return h_ != INVALID_HANDLE_VALUE && FlushFileBuffers(h_); }
    bool Close() override {
        if (h_ == INVALID_HANDLE_VALUE) return false;
        const bool closed = CloseHandle(h_);
        h_ = INVALID_HANDLE_VALUE;
        return closed;
    }

private:
    HANDLE h_;
};

}  // namespace

std::unique_ptr<WritableFile> Win32FileLayer::Create(const std::string& path) {
    HANDLE h = CreateFileW(Wide_Path(path).c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL,
                           nullptr);
    if (h == INVALID_HANDLE_VALUE) return nullptr;
    return std::make_unique<Win32File>(h);
}

bool Win32FileLayer::Rename_Over(const std::string& from, const std::string& to) {
    return MoveFileExW(Wide_Path(from).c_str(), Wide_Path(to).c_str(),
                       MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH) != 0;
}

bool Win32FileLayer::Remove(const std::string& path) { return DeleteFileW(Wide_Path(path).c_str()) != 0; }

void Use_Win32_File_Layer() {
    static Win32FileLayer layer;
    Use_File_Layer(&layer);
}

}  // namespace tarmaq::win32

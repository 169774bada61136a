#include "win32/win32_file_layer.h"

#include <windows.h>

#include <vector>

#include "io/native_path.h"

namespace tarmaq::win32 {

namespace {

// The program's paths are bytes in the system's code page, converted where
// every file function converts them.
std::wstring Wide_Path(const std::string& path) { return Native_Path(path).native(); }

// The system's text for an error code, without its closing full stop.
std::string Error_Text(DWORD error) {
    char* text = nullptr;
    const DWORD n = FormatMessageA(FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM |
                                       FORMAT_MESSAGE_IGNORE_INSERTS,
                                   nullptr, error, 0, reinterpret_cast<char*>(&text), 0, nullptr);
    std::string s = n && text ? std::string(text, n) : "error " + std::to_string(error);
    if (text) LocalFree(text);
    while (!s.empty() && (s.back() == '\r' || s.back() == '\n' || s.back() == ' ' || s.back() == '.')) s.pop_back();
    return s;
}

// False, with the system's reason for the last failure noted.
bool Failed() {
    Set_File_Error(Error_Text(GetLastError()));
    return false;
}

class Win32File : public WritableFile {
public:
    explicit Win32File(HANDLE h) : h_(h) {}
    ~Win32File() override { Close(); }
    bool Write(const uint8_t* data, size_t n) override {
        while (n > 0) {
            const DWORD piece = n > (1u << 30) ? (1u << 30) : static_cast<DWORD>(n);
            DWORD written = 0;
            if (h_ == INVALID_HANDLE_VALUE) return false;
            if (!WriteFile(h_, data, piece, &written, nullptr)) return Failed();
            if (written != piece) {
                Set_File_Error(Error_Text(ERROR_DISK_FULL));
                return false;
            }
            data += piece;
            n -= piece;
        }
        return true;
    }
    bool Flush_To_Disk() override { return h_ != INVALID_HANDLE_VALUE && (FlushFileBuffers(h_) || Failed()); }
    bool Close() override {
        if (h_ == INVALID_HANDLE_VALUE) return false;
        const bool closed = CloseHandle(h_) || Failed();
        h_ = INVALID_HANDLE_VALUE;
        return closed;
    }

private:
    HANDLE h_;
};

class HandleLock : public FileLock {
public:
    HandleLock(HANDLE h, std::wstring path) : h_(h), path_(std::move(path)) {}
    ~HandleLock() override {
        CloseHandle(h_);
        // The last holder takes the file away; while another has it open the deletion is refused.
        DeleteFileW(path_.c_str());
    }

private:
    HANDLE h_;
    std::wstring path_;
};

bool Held_By_Another(DWORD error) {
    return error == ERROR_SHARING_VIOLATION || error == ERROR_ACCESS_DENIED || error == ERROR_LOCK_VIOLATION;
}

// Writes the bytes of from over to in place, through a handle that shares
// as an ordinary reader does, and truncates to to their length.
bool Write_In_Place(const std::wstring& from, const std::wstring& to) {
    HANDLE in = CreateFileW(from.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                            FILE_FLAG_SEQUENTIAL_SCAN, nullptr);
    if (in == INVALID_HANDLE_VALUE) return Failed();
    HANDLE out = CreateFileW(to.c_str(), GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING,
                             FILE_ATTRIBUTE_NORMAL, nullptr);
    if (out == INVALID_HANDLE_VALUE) {
        Failed();
        CloseHandle(in);
        return false;
    }
    std::vector<uint8_t> buffer(size_t{1} << 20);
    bool ok = true;
    for (;;) {
        DWORD got = 0, written = 0;
        if (!ReadFile(in, buffer.data(), static_cast<DWORD>(buffer.size()), &got, nullptr)) {
            ok = Failed();
            break;
        }
        if (got == 0) break;
        if (!WriteFile(out, buffer.data(), got, &written, nullptr) || written != got) {
            ok = Failed();
            break;
        }
    }
    ok = ok && (SetEndOfFile(out) || Failed()) && (FlushFileBuffers(out) || Failed());
    CloseHandle(out);
    CloseHandle(in);
    return ok && (DeleteFileW(from.c_str()) || Failed());
}

}  // namespace

std::unique_ptr<WritableFile> Win32FileLayer::Create(const std::string& path) {
    HANDLE h = CreateFileW(Wide_Path(path).c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL,
                           nullptr);
    if (h == INVALID_HANDLE_VALUE) {
        Failed();
        return nullptr;
    }
    return std::make_unique<Win32File>(h);
}

bool Win32FileLayer::Rename_Over(const std::string& from, const std::string& to) {
    const std::wstring wide_from = Wide_Path(from), wide_to = Wide_Path(to);
    // Another program that reads the file (a backup, a virus scanner, a
    // second Tarmaq) holds it for a moment: try again for a while.
    DWORD error = 0;
    for (int attempt = 0; attempt < kRenameAttempts; ++attempt) {
        if (attempt > 0) Sleep(kRenameRetryMs);
        if (MoveFileExW(wide_from.c_str(), wide_to.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH))
            return true;
        error = GetLastError();
        if (!Held_By_Another(error)) break;
    }
    if (!Held_By_Another(error) || GetFileAttributesW(wide_to.c_str()) == INVALID_FILE_ATTRIBUTES) {
        Set_File_Error(Error_Text(error));
        return false;
    }
    // Held without leave to delete, as a reader holds it: its bytes can still
    // be written, as earlier versions wrote their files.
    return Write_In_Place(wide_from, wide_to);
}

bool Win32FileLayer::Remove(const std::string& path) {
    return DeleteFileW(Wide_Path(path).c_str()) != 0 || Failed();
}

std::unique_ptr<FileLock> Win32FileLayer::Lock(const std::string& path, bool exclusive, LockResult& result) {
    const std::wstring wide = Wide_Path(path);
    HANDLE h = CreateFileW(wide.c_str(), exclusive ? GENERIC_READ | GENERIC_WRITE : GENERIC_READ,
                           exclusive ? 0 : FILE_SHARE_READ, nullptr, OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (h == INVALID_HANDLE_VALUE) {
        const DWORD error = GetLastError();
        result = error == ERROR_SHARING_VIOLATION ? LockResult::Busy : LockResult::Failed;
        Set_File_Error(Error_Text(error));
        return nullptr;
    }
    result = LockResult::Held;
    return std::make_unique<HandleLock>(h, wide);
}

void Use_Win32_File_Layer() {
    static Win32FileLayer layer;
    Use_File_Layer(&layer);
}

}  // namespace tarmaq::win32

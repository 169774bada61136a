// Holds a file open, as another program would, for the held-file tests:
//   tarmaq-hold-file PATH read|none READY RELEASE
// opens PATH for reading, sharing reads and writes as an ordinary reader does
// (read) or nothing at all (none), creates the file READY, and keeps PATH open
// until the file RELEASE exists (a minute at most). Exits 1 when PATH cannot
// be opened.
#include <windows.h>

#include <cstring>

int main(int argc, char** argv) {
    if (argc != 5) return 2;
    const DWORD share = std::strcmp(argv[2], "read") == 0 ? FILE_SHARE_READ | FILE_SHARE_WRITE : 0;
    HANDLE h = CreateFileA(argv[1], GENERIC_READ, share, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (h == INVALID_HANDLE_VALUE) return 1;
    HANDLE ready = CreateFileA(argv[3], GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (ready != INVALID_HANDLE_VALUE) CloseHandle(ready);
    for (int i = 0; i < 3000 && GetFileAttributesA(argv[4]) == INVALID_FILE_ATTRIBUTES; ++i) Sleep(20);
    CloseHandle(h);
    return 0;
}

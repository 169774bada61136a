#include "win32/fsuipc_transport.h"

#include <windows.h>

namespace tarmaq::win32 {

uintptr_t FsuipcTransport::Find_Window(const char* class_name) {
    return reinterpret_cast<uintptr_t>(FindWindowExA(nullptr, nullptr, class_name, nullptr));
}

uint32_t FsuipcTransport::Register_Message(const char* name) { return RegisterWindowMessageA(name); }

uint16_t FsuipcTransport::Add_Atom(const char* name) { return GlobalAddAtomA(name); }

void FsuipcTransport::Delete_Atom(uint16_t atom) { GlobalDeleteAtom(atom); }

uintptr_t FsuipcTransport::Create_Mapping(const char* name, uint32_t size) {
    // A fresh object leaves the error code alone, so clear it: only an existing
    // object of the name may leave ERROR_ALREADY_EXISTS behind.
    SetLastError(0);
    return reinterpret_cast<uintptr_t>(
        CreateFileMappingA(INVALID_HANDLE_VALUE, nullptr, PAGE_READWRITE, 0, size, name));
}

uint8_t* FsuipcTransport::Map_View(uintptr_t mapping) {
    return static_cast<uint8_t*>(MapViewOfFile(reinterpret_cast<HANDLE>(mapping), FILE_MAP_WRITE, 0, 0, 0));
}

void FsuipcTransport::Unmap_View(uint8_t* view) { UnmapViewOfFile(view); }

void FsuipcTransport::Close_Handle(uintptr_t handle) { CloseHandle(reinterpret_cast<HANDLE>(handle)); }

bool FsuipcTransport::Send_Message(uintptr_t window, uint32_t message, uintptr_t wparam, uint32_t timeout_ms,
                                   uintptr_t& reply) {
    DWORD_PTR answer = 0;
    SetLastError(0);
    const LRESULT sent = SendMessageTimeoutA(reinterpret_cast<HWND>(window), message, wparam, 0, SMTO_BLOCK,
                                             timeout_ms, &answer);
    reply = answer;
    return sent != 0;
}

uint32_t FsuipcTransport::Process_Id() { return GetCurrentProcessId(); }

uint32_t FsuipcTransport::Last_Error() { return GetLastError(); }

void FsuipcTransport::Sleep_Ms(uint32_t ms) { Sleep(ms); }

}  // namespace tarmaq::win32

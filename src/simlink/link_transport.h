// The system services the simulator link needs: window lookup, a registered
// message, a global atom, a named shared area and a blocking send. Windows
// provides them for real; tests provide an in-process server.
#pragma once

#include <cstdint>

namespace tarmaq {

class LinkTransport {
public:
    virtual ~LinkTransport() = default;

    // The top-level window of this class, or 0.
    virtual uintptr_t Find_Window(const char* class_name) = 0;
    // The message number registered under this name, or 0.
    virtual uint32_t Register_Message(const char* name) = 0;
    // A global atom holding the name, or 0.
    virtual uint16_t Add_Atom(const char* name) = 0;
    virtual void Delete_Atom(uint16_t atom) = 0;
    // A readable and writable shared area of size bytes under the name, backed by
    // the paging file; 0 on failure. Last_Error() then tells whether an object of
    // that name already existed.
    virtual uintptr_t Create_Mapping(const char* name, uint32_t size) = 0;
    // The whole area mapped for writing, or null.
    virtual uint8_t* Map_View(uintptr_t mapping) = 0;
    virtual void Unmap_View(uint8_t* view) = 0;
    virtual void Close_Handle(uintptr_t handle) = 0;
    // Sends message(wparam, 0) to the window and blocks until it is handled or
    // timeout_ms have passed. False when it was not handled; otherwise the
    // window's answer is in reply.
    virtual bool Send_Message(uintptr_t window, uint32_t message, uintptr_t wparam, uint32_t timeout_ms,
                              uintptr_t& reply) = 0;
    virtual uint32_t Process_Id() = 0;
    // The error code of the last failed service call of this thread.
    virtual uint32_t Last_Error() = 0;
    virtual void Sleep_Ms(uint32_t ms) = 0;
};

// Error code of a named object that already exists.
inline constexpr uint32_t kErrorAlreadyExists = 183;

}  // namespace tarmaq

// The simulator link's services from Windows itself: the interface module's
// window, the registered message, a global atom, named shared memory from the
// paging file and a blocking SendMessageTimeout.
#pragma once

#include "simlink/link_transport.h"

namespace tarmaq::win32 {

class FsuipcTransport : public LinkTransport {
public:
    uintptr_t Find_Window(const char* class_name) override;
    uint32_t Register_Message(const char* name) override;
    uint16_t Add_Atom(const char* name) override;
    void Delete_Atom(uint16_t atom) override;
    uintptr_t Create_Mapping(const char* name, uint32_t size) override;
    uint8_t* Map_View(uintptr_t mapping) override;
    void Unmap_View(uint8_t* view) override;
    void Close_Handle(uintptr_t handle) override;
    bool Send_Message(uintptr_t window, uint32_t message, uintptr_t wparam, uint32_t timeout_ms,
                      uintptr_t& reply) override;
    uint32_t Process_Id() override;
    uint32_t Last_Error() override;
    void Sleep_Ms(uint32_t ms) override;
};

}  // namespace tarmaq::win32

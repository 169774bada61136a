// An in-process stand-in for the interface module and the system services of
// the simulator link: one server window, atoms, named shared areas, and a send
// that hands the area to an IpcServer. Every failure of a service can be asked
// for, and every call is counted.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "simlink/ipc_server.h"
#include "simlink/link_transport.h"

namespace tarmaq::testing {

class FakeLinkTransport : public LinkTransport {
public:
    static constexpr uintptr_t kWindow = 0x1000;
    static constexpr uint32_t kMessage = 0xC123;
    static constexpr uint32_t kErrorTimeout = 1460;
    static constexpr uint32_t kErrorInvalidWindow = 1400;

    // The class of the server window; empty for none.
    std::string WindowClass = "FS98MAIN";
    bool RegisterFails = false;
    bool AtomFails = false;
    bool MappingFails = false;
    bool MapFails = false;
    // Sends that time out before the server answers; -1 for every send.
    int SendsTimingOut = 0;
    // The error code a timed-out send leaves.
    uint32_t TimeoutError = kErrorTimeout;
    uint32_t ProcessId = 0x1A4;
    IpcServer Server;
    // Runs with the time the window thread spends waiting: each pause, and
    // the whole timeout of a send that times out.
    std::function<void(uint32_t ms)> Waited;
    // Runs after the server has served an exchange: a chance to spoil the reply.
    std::function<void(uint8_t* area, size_t size)> After_Serve;

    // What happened.
    int Sends = 0;
    std::vector<uint32_t> Sleeps;
    std::vector<std::string> Classes_Looked_For;
    uintptr_t Last_Wparam = 0;
    uint32_t Last_Timeout = 0;
    std::string Last_Mapping_Name;
    int Live_Atoms() const { return static_cast<int>(atoms_.size()); }
    int Live_Mappings() const { return static_cast<int>(mappings_.size()); }
    int Live_Views() const { return static_cast<int>(views_.size()); }
    int Atoms_Added = 0;
    int Mappings_Created = 0;
    int Views_Mapped = 0;

    // Makes a shared area of that name exist already, as another client's would.
    void Create_Foreign_Mapping(const std::string& name);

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
    uint32_t Process_Id() override { return ProcessId; }
    uint32_t Last_Error() override { return last_error_; }
    void Sleep_Ms(uint32_t ms) override {
        Sleeps.push_back(ms);
        if (Waited) Waited(ms);
    }

private:
    struct Area {
        std::string Name;
        std::vector<uint8_t> Bytes;
    };
    std::shared_ptr<Area> Find_Area(const std::string& name) const;

    std::map<uint16_t, std::string> atoms_;
    uint16_t next_atom_ = 0xC000;
    std::map<uintptr_t, std::shared_ptr<Area>> mappings_;
    uintptr_t next_handle_ = 0x40;
    std::map<uint8_t*, std::shared_ptr<Area>> views_;
    std::vector<std::shared_ptr<Area>> foreign_;
    uint32_t last_error_ = 0;
};

}  // namespace tarmaq::testing

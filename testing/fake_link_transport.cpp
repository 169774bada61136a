#include "testing/fake_link_transport.h"

#include "simlink/ipc_protocol.h"

namespace tarmaq::testing {

std::shared_ptr<FakeLinkTransport::Area> FakeLinkTransport::Find_Area(const std::string& name) const {
    for (const auto& [handle, area] : mappings_)
        if (area->Name == name) return area;
    for (const auto& area : foreign_)
        if (area->Name == name) return area;
    return nullptr;
}

void FakeLinkTransport::Create_Foreign_Mapping(const std::string& name) {
    foreign_.push_back(std::make_shared<Area>(Area{name, std::vector<uint8_t>(kIpcAreaSize)}));
}

uintptr_t FakeLinkTransport::Find_Window(const char* class_name) {
    Classes_Looked_For.push_back(class_name);
    return !WindowClass.empty() && WindowClass == class_name ? kWindow : 0;
}

uint32_t FakeLinkTransport::Register_Message(const char* name) {
    return RegisterFails || std::string(name) != kIpcMessageName ? 0 : kMessage;
}

uint16_t FakeLinkTransport::Add_Atom(const char* name) {
    if (AtomFails) return 0;
    ++Atoms_Added;
    atoms_[next_atom_] = name;
    return next_atom_++;
}

void FakeLinkTransport::Delete_Atom(uint16_t atom) { atoms_.erase(atom); }

uintptr_t FakeLinkTransport::Create_Mapping(const char* name, uint32_t size) {
    last_error_ = 0;
    Last_Mapping_Name = name;
    if (MappingFails) {
        last_error_ = 5;
        return 0;
    }
    std::shared_ptr<Area> area = Find_Area(name);
    if (area) {
        last_error_ = kErrorAlreadyExists;
    } else {
        area = std::make_shared<Area>(Area{name, std::vector<uint8_t>(size)});
    }
    ++Mappings_Created;
    mappings_[next_handle_] = area;
    return next_handle_++;
}

uint8_t* FakeLinkTransport::Map_View(uintptr_t mapping) {
    auto it = mappings_.find(mapping);
    if (MapFails || it == mappings_.end()) return nullptr;
    ++Views_Mapped;
    uint8_t* view = it->second->Bytes.data();
    views_[view] = it->second;
    return view;
}

void FakeLinkTransport::Unmap_View(uint8_t* view) { views_.erase(view); }

void FakeLinkTransport::Close_Handle(uintptr_t handle) { mappings_.erase(handle); }

bool FakeLinkTransport::Send_Message(uintptr_t window, uint32_t message, uintptr_t wparam, uint32_t timeout_ms,
                                     uintptr_t& reply) {
    ++Sends;
    Last_Wparam = wparam;
    Last_Timeout = timeout_ms;
    if (window != kWindow || WindowClass.empty()) {
        last_error_ = kErrorInvalidWindow;
        return false;
    }
    if (SendsTimingOut < 0 || Sends <= SendsTimingOut) {
        if (Waited) Waited(timeout_ms);
        last_error_ = TimeoutError;
        return false;
    }
    last_error_ = 0;
    reply = IpcServer::kRefusedReplyWord;
    if (message != kMessage) return true;
    // The server finds the area through the atom's name, as the real module does.
    auto atom = atoms_.find(static_cast<uint16_t>(wparam & 0xFFFF));
    if (atom == atoms_.end()) return true;
    std::shared_ptr<Area> area = Find_Area(atom->second);
    if (!area) return true;
    reply = Server.Serve(area->Bytes.data(), area->Bytes.size());
    if (After_Serve) After_Serve(area->Bytes.data(), area->Bytes.size());
    return true;
}

}  // namespace tarmaq::testing

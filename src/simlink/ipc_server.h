// The interface module's side of the protocol, on a plain byte area: it serves
// the read and write requests a client packed into the shared area from an
// offset space holding the identity words and the aircraft's values. The
// stand-in simulator wraps it in a window; tests call it in-process.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace tarmaq {

// Ways the server can misbehave on purpose, to show how the client copes.
enum class IpcServerFault {
    None,
    BadReply,      // serves the requests but answers with a reply word other than 1
    GarbageTypes,  // overwrites every record's type after serving
    NoMarker,      // the simulator version word lacks its 0xFADE high half
};

struct AircraftSample {
    double Latitude = 0;     // degrees, north positive
    double Longitude = 0;    // degrees, east positive
    double HeadingDeg = 0;   // true heading
    double PressureMb = 0;   // altimeter setting
};

class IpcServer {
public:
    static constexpr uint32_t kSpaceSize = 0x10000;
    static constexpr uintptr_t kBadReplyWord = 2;
    // The word a request area that is not understood gets.
    static constexpr uintptr_t kRefusedReplyWord = 0;
    static constexpr uint16_t kGarbageType = 0x7A7A;

    uint32_t ModuleVersion = 0x30000000;
    uint16_t SimVersion = 6;
    IpcServerFault Fault = IpcServerFault::None;

    IpcServer();

    // Stores the aircraft's values at their offsets, as the simulator encodes them.
    void Set_Aircraft(const AircraftSample& sample);
    // Serves the requests in the area (of size bytes, as mapped) and returns the
    // reply word. A walk that meets an unknown record or one passing the area's
    // end stops there and gets the refused word.
    uintptr_t Serve(uint8_t* area, size_t size);

    int Exchanges() const { return exchanges_; }
    // How often a write covered the client version word, and its last value.
    int Client_Version_Writes() const { return client_version_writes_; }
    uint16_t Client_Version_Word() const { return client_version_word_; }
    // The offset space, for tests that look at what was written.
    const std::vector<uint8_t>& Space() const { return space_; }

private:
    void Stamp_Identity();
    void Put(uint32_t offset, const void* bytes, uint32_t size);

    std::vector<uint8_t> space_;
    int exchanges_ = 0;
    int client_version_writes_ = 0;
    uint16_t client_version_word_ = 0;
};

}  // namespace tarmaq

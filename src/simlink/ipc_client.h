// The client of the interface module's inter-process protocol: it finds the
// module's window, creates the named shared area, packs read and write requests
// into it, has the module serve them all with one blocking message, and copies
// each read's reply into the caller's buffer.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "simlink/link_transport.h"

namespace tarmaq {

enum class LinkResult : uint32_t {
    Ok = 0,
    AlreadyOpen = 1,
    NoServerWindow = 2,
    RegisterMessageFailed = 3,
    AtomFailed = 4,
    CreateMappingFailed = 5,
    MapViewFailed = 6,
    NoVersionAnswerUipc = 7,
    WrongSimVersion = 8,
    NotOpen = 9,
    NothingQueued = 10,
    SendFailedNoError = 11,
    SendFailed = 12,
    BadReply = 13,
    NoVersionAnswerFs98 = 14,
    RequestTooLarge = 15,
    // The reply area holds a record of unknown type or one that passes its end,
    // or its walk ends without answering every queued read.
    MalformedReply = 16,
    // A write of one byte or more was given no source buffer.
    NoWriteSource = 17,
};

// A read waiting for its reply: where its record starts in the area and the
// caller's buffer. The buffer is remembered here, never in the shared area,
// which the other process can change.
struct QueuedRead {
    uint32_t AreaOffset = 0;
    void* Destination = nullptr;
    uint32_t Size = 0;
};

// One per process. Closed while ViewBase is null.
struct LinkState {
    uint32_t ModuleVersion = 0;
    uint32_t SimVersion = 0;
    uint16_t ClientVersionWord = 0;
    uintptr_t ServerWindow = 0;
    uint32_t IpcMessage = 0;
    // The 16-bit atom, sign-extended.
    int32_t MappingAtom = 0;
    uintptr_t MappingHandle = 0;
    uint8_t* ViewBase = nullptr;
    uint8_t* NextFree = nullptr;
    std::vector<QueuedRead> QueuedReads;
    LinkTransport* Transport = nullptr;
};

// Forgets any earlier link (without releasing it) and binds the transport.
void Link_Initialize(LinkState& link, LinkTransport& transport);
// Connects and checks versions; requested_version 0 accepts any simulator.
bool Link_Open(LinkState& link, uint32_t requested_version, LinkResult& result);
// Queues a read of size bytes at offset into destination (which may be null:
// the reply is then dropped). Nothing is sent yet.
bool Link_Read(LinkState& link, uint32_t offset, uint32_t size, void* destination, LinkResult& result);
// Queues a write; the size bytes are copied from source at once.
bool Link_Write(LinkState& link, uint32_t offset, uint32_t size, const void* source, LinkResult& result);
// Sends everything queued; on success every queued read's data are in its buffer.
// The queue is empty afterwards whatever the outcome.
bool Link_Process(LinkState& link, LinkResult& result);
// Releases atom, view and mapping; safe at any time.
void Link_Close(LinkState& link);

inline bool Link_Is_Open(const LinkState& link) { return link.ViewBase != nullptr; }

}  // namespace tarmaq

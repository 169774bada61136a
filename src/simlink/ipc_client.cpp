#include "simlink/ipc_client.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "simlink/ipc_protocol.h"

namespace tarmaq {

namespace {

bool Fits(const LinkState& link, uint32_t header_size, uint32_t size) {
    const uint64_t used = static_cast<uint64_t>(link.NextFree - link.ViewBase);
    return used + kIpcEndMarkerSize + header_size + size <= kIpcAreaCapacity;
}

void Put_Header(LinkState& link, uint32_t type, uint32_t offset, uint32_t size) {
    Ipc_Put_U32(link.NextFree, type);
    Ipc_Put_U32(link.NextFree + 4, offset);
    Ipc_Put_U32(link.NextFree + 8, size);
}

// Walks the reply records in a private copy of the area, so the other process
// cannot change a size between its check and its use. A queued read is
// answered only by a read record at its own position with its own size; its
// data then go to its buffer. A walk that stops at a bad record, or ends
// without answering every queued read (an early end marker, or sizes that put
// it out of step), fails: the reads it did not answer keep their buffers.
bool Distribute_Replies(const std::vector<uint8_t>& area, const std::vector<QueuedRead>& reads,
                        LinkResult& result) {
    size_t next_read = 0;
    size_t answered = 0;
    IpcRecord record;
    for (size_t pos = 0;; pos = record.Next) {
        const IpcStep step = Ipc_Record_At(area.data(), area.size(), pos, record);
        if (step == IpcStep::End && answered == reads.size()) {
            result = LinkResult::Ok;
            return true;
        }
        if (step != IpcStep::Record) {
            result = LinkResult::MalformedReply;
            return false;
        }
        if (record.Type != kIpcRecordRead) continue;
        while (next_read < reads.size() && reads[next_read].AreaOffset < pos) ++next_read;
        if (next_read == reads.size() || reads[next_read].AreaOffset != pos) continue;
        const QueuedRead& read = reads[next_read];
        if (record.Size != read.Size) continue;
        if (read.Destination && read.Size != 0) std::memcpy(read.Destination, &area[record.Data], read.Size);
        ++answered;
    }
}

}  // namespace

void Link_Initialize(LinkState& link, LinkTransport& transport) {
    link.ServerWindow = 0;
    link.IpcMessage = 0;
    link.MappingAtom = 0;
    link.MappingHandle = 0;
    link.ViewBase = nullptr;
    link.NextFree = nullptr;
    link.QueuedReads.clear();
    link.Transport = &transport;
}

bool Link_Open(LinkState& link, uint32_t requested_version, LinkResult& result) {
    link.ModuleVersion = 0;
    link.SimVersion = 0;
    if (link.ViewBase) {
        result = LinkResult::AlreadyOpen;
        return false;
    }
    // Without a transport there is no interface module to find.
    LinkTransport* t = link.Transport;
    bool found_as_fs98 = false;
    link.ServerWindow = t ? t->Find_Window(kIpcWindowClassUipc) : 0;
    if (link.ServerWindow == 0 && t) {
        link.ServerWindow = t->Find_Window(kIpcWindowClassFs98);
        found_as_fs98 = true;
    }
    if (link.ServerWindow == 0) {
        result = LinkResult::NoServerWindow;
        return false;
    }
    link.IpcMessage = t->Register_Message(kIpcMessageName);
    if (link.IpcMessage == 0) {
        result = LinkResult::RegisterMessageFailed;
        return false;
    }

    const std::string name = Ipc_Mapping_Name(t->Process_Id());
    link.MappingAtom = static_cast<int16_t>(t->Add_Atom(name.c_str()));
    if (link.MappingAtom == 0) {
        result = LinkResult::AtomFailed;
        Link_Close(link);
        return false;
    }
    link.MappingHandle = t->Create_Mapping(name.c_str(), kIpcAreaSize);
    if (link.MappingHandle == 0 || t->Last_Error() == kErrorAlreadyExists) {
        result = LinkResult::CreateMappingFailed;
        Link_Close(link);
        return false;
    }
    link.ViewBase = t->Map_View(link.MappingHandle);
    if (!link.ViewBase) {
        result = LinkResult::MapViewFailed;
        Link_Close(link);
        return false;
    }
    link.NextFree = link.ViewBase;

    for (int pass = 0; pass < 5 && !(link.ModuleVersion != 0 && link.SimVersion != 0); ++pass) {
        if (!Link_Read(link, kOffsetModuleVersion, 4, &link.ModuleVersion, result) ||
            !Link_Read(link, kOffsetSimVersion, 4, &link.SimVersion, result)) {
            Link_Close(link);
            return false;
        }
        if (!Link_Write(link, kOffsetClientVersion, 2, &link.ClientVersionWord, result) && pass == 0) {
            Link_Close(link);
            return false;
        }
        if (!Link_Process(link, result)) {
            Link_Close(link);
            return false;
        }
        t->Sleep_Ms(100);
    }

    if (static_cast<int32_t>(link.ModuleVersion) >= kMinModuleVersion &&
        (link.SimVersion & 0xFFFF0000u) == kSimVersionMarker) {
        link.SimVersion &= 0xFFFF;
        if (requested_version == 0 || requested_version == link.SimVersion) {
            result = LinkResult::Ok;
            return true;
        }
        result = LinkResult::WrongSimVersion;
        Link_Close(link);
        return false;
    }
    result = found_as_fs98 ? LinkResult::NoVersionAnswerFs98 : LinkResult::NoVersionAnswerUipc;
    Link_Close(link);
    return false;
}

bool Link_Read(LinkState& link, uint32_t offset, uint32_t size, void* destination, LinkResult& result) {
    if (!link.ViewBase) {
        result = LinkResult::NotOpen;
        return false;
    }
    if (!Fits(link, kIpcReadHeaderSize, size)) {
        result = LinkResult::RequestTooLarge;
        return false;
    }
    const auto at = static_cast<uint32_t>(link.NextFree - link.ViewBase);
    link.QueuedReads.push_back({at, destination, size});
    Put_Header(link, kIpcRecordRead, offset, size);
    // The peer sees a token in place of an address: non-zero when there is a
    // buffer, so nothing about this process's memory leaves it.
    Ipc_Put_U32(link.NextFree + 12, destination ? static_cast<uint32_t>(link.QueuedReads.size()) : 0);
    link.NextFree += kIpcReadHeaderSize;
    std::memset(link.NextFree, 0, size);
    link.NextFree += size;
    result = LinkResult::Ok;
    return true;
}

bool Link_Write(LinkState& link, uint32_t offset, uint32_t size, const void* source, LinkResult& result) {
    if (!link.ViewBase) {
        result = LinkResult::NotOpen;
        return false;
    }
    if (size != 0 && !source) {
        result = LinkResult::NoWriteSource;
        return false;
    }
    if (!Fits(link, kIpcWriteHeaderSize, size)) {
        result = LinkResult::RequestTooLarge;
        return false;
    }
    Put_Header(link, kIpcRecordWrite, offset, size);
    link.NextFree += kIpcWriteHeaderSize;
    if (size != 0) std::memcpy(link.NextFree, source, size);
    link.NextFree += size;
    result = LinkResult::Ok;
    return true;
}

bool Link_Process(LinkState& link, LinkResult& result) {
    if (!link.ViewBase) {
        result = LinkResult::NotOpen;
        return false;
    }
    if (link.NextFree == link.ViewBase) {
        result = LinkResult::NothingQueued;
        return false;
    }
    Ipc_Put_U32(link.NextFree, kIpcRecordEnd);
    const auto queued = static_cast<size_t>(link.NextFree - link.ViewBase) + kIpcEndMarkerSize;
    link.NextFree = link.ViewBase;
    std::vector<QueuedRead> reads;
    reads.swap(link.QueuedReads);

    LinkTransport& t = *link.Transport;
    const auto wparam = static_cast<uintptr_t>(static_cast<intptr_t>(link.MappingAtom));
    uintptr_t reply = 0;
    bool sent = false;
    for (int attempt = 1; !sent; ++attempt) {
        sent = t.Send_Message(link.ServerWindow, link.IpcMessage, wparam, kIpcSendTimeoutMs, reply);
        if (!sent && attempt == kIpcSendAttempts) break;
        if (!sent) t.Sleep_Ms(kIpcRetryPauseMs);
    }
    if (!sent) {
        result = t.Last_Error() != 0 ? LinkResult::SendFailed : LinkResult::SendFailedNoError;
        return false;
    }
    if (reply != kIpcReplySuccess) {
        result = LinkResult::BadReply;
        return false;
    }
    const std::vector<uint8_t> area(link.ViewBase, link.ViewBase + queued);
    return Distribute_Replies(area, reads, result);
}

void Link_Close(LinkState& link) {
    link.ServerWindow = 0;
    link.IpcMessage = 0;
    link.NextFree = nullptr;
    link.QueuedReads.clear();
    LinkTransport* t = link.Transport;
    if (link.MappingAtom != 0) {
        if (t) t->Delete_Atom(static_cast<uint16_t>(link.MappingAtom & 0xFFFF));
        link.MappingAtom = 0;
    }
    if (link.ViewBase) {
        if (t) t->Unmap_View(link.ViewBase);
        link.ViewBase = nullptr;
    }
    if (link.MappingHandle != 0) {
        if (t) t->Close_Handle(link.MappingHandle);
        link.MappingHandle = 0;
    }
}

}  // namespace tarmaq

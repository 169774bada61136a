#include "simlink/ipc_server.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "simlink/ipc_protocol.h"

namespace tarmaq {

namespace {

// A value in units where one turn (or the quarter-meridian scale for latitude)
// fills 32 bits, as a 64-bit fixed-point number: whole part in the high word,
// fraction in the low word.
void Put_Fixed64(std::vector<uint8_t>& space, uint32_t offset, double units) {
    const double whole = std::floor(units);
    const auto low = static_cast<uint32_t>(std::min((units - whole) * 4294967296.0, 4294967295.0));
    const auto high = static_cast<uint32_t>(static_cast<int64_t>(whole));
    Ipc_Put_U32(&space[offset], low);
    Ipc_Put_U32(&space[offset + 4], high);
}

}  // namespace

IpcServer::IpcServer() : space_(kSpaceSize, 0) {}

void IpcServer::Set_Aircraft(const AircraftSample& sample) {
    Put_Fixed64(space_, kOffsetLatitude, sample.Latitude * 10001750.0 / 90.0);
    Put_Fixed64(space_, kOffsetLongitude, sample.Longitude * 4294967296.0 / 360.0);
    const auto heading = static_cast<uint32_t>(std::llrint(sample.HeadingDeg * 4294967296.0 / 360.0));
    Ipc_Put_U32(&space_[kOffsetHeading], heading);
    const auto pressure = static_cast<uint16_t>(std::clamp<long long>(std::llrint(sample.PressureMb * 16.0), 0, 65535));
    std::memcpy(&space_[kOffsetPressure], &pressure, 2);
}

void IpcServer::Stamp_Identity() {
    Ipc_Put_U32(&space_[kOffsetModuleVersion], ModuleVersion);
    const uint32_t marker = Fault == IpcServerFault::NoMarker ? 0 : kSimVersionMarker;
    Ipc_Put_U32(&space_[kOffsetSimVersion], marker | SimVersion);
}

void IpcServer::Put(uint32_t offset, const void* bytes, uint32_t size) {
    if (offset >= kSpaceSize) return;
    std::memcpy(&space_[offset], bytes, std::min<uint32_t>(size, kSpaceSize - offset));
    if (offset < kOffsetClientVersion + 2 && static_cast<uint64_t>(offset) + size > kOffsetClientVersion) {
        ++client_version_writes_;
        std::memcpy(&client_version_word_, &space_[kOffsetClientVersion], 2);
    }
}

uintptr_t IpcServer::Serve(uint8_t* area, size_t size) {
    ++exchanges_;
    Stamp_Identity();
    std::vector<size_t> records;
    IpcRecord record;
    IpcStep step;
    for (size_t pos = 0; (step = Ipc_Record_At(area, size, pos, record)) == IpcStep::Record; pos = record.Next) {
        uint8_t* data = area + record.Data;
        if (record.Type == kIpcRecordRead) {
            // Beyond the offset space reads as zeros.
            std::memset(data, 0, record.Size);
            if (record.Offset < kSpaceSize)
                std::memcpy(data, &space_[record.Offset], std::min<uint32_t>(record.Size, kSpaceSize - record.Offset));
        } else {
            Put(record.Offset, data, record.Size);
        }
        records.push_back(pos);
    }
    if (step != IpcStep::End) return kRefusedReplyWord;
    if (Fault == IpcServerFault::GarbageTypes)
        for (size_t at : records) std::memcpy(area + at, &kGarbageType, 2);
    return Fault == IpcServerFault::BadReply ? kBadReplyWord : kIpcReplySuccess;
}

}  // namespace tarmaq

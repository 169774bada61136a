// What the client and the interface module agree on: the window classes, the
// registered message, the shared area's size and name, and the layout of the
// requests packed into it. All header fields are 32-bit little-endian.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>

namespace tarmaq {

inline constexpr const char* kIpcWindowClassUipc = "UIPCMAIN";
inline constexpr const char* kIpcWindowClassFs98 = "FS98MAIN";
inline constexpr const char* kIpcMessageName = "FSASMLIB:IPC";

inline constexpr uint32_t kIpcAreaSize = 32768;
// Requests and the end marker stay below this; the last 256 bytes are never used.
inline constexpr uint32_t kIpcAreaCapacity = 32512;

inline constexpr uint32_t kIpcRecordEnd = 0;
inline constexpr uint32_t kIpcRecordRead = 1;
inline constexpr uint32_t kIpcRecordWrite = 2;
inline constexpr uint32_t kIpcReadHeaderSize = 16;
inline constexpr uint32_t kIpcWriteHeaderSize = 12;
inline constexpr uint32_t kIpcEndMarkerSize = 4;

// The reply word of an exchange the interface module served.
inline constexpr uintptr_t kIpcReplySuccess = 1;
// How long one send may wait for the interface module, and how often it is tried.
inline constexpr uint32_t kIpcSendTimeoutMs = 2000;
inline constexpr int kIpcSendAttempts = 10;
inline constexpr uint32_t kIpcRetryPauseMs = 100;

// Offsets of the interface module's identity words.
inline constexpr uint32_t kOffsetModuleVersion = 0x3304;
inline constexpr uint32_t kOffsetSimVersion = 0x3308;
inline constexpr uint32_t kOffsetClientVersion = 0x330A;
// The high half of a genuine simulator version word.
inline constexpr uint32_t kSimVersionMarker = 0xFADE0000;
// The oldest module version that answers the identity words reliably.
inline constexpr int32_t kMinModuleVersion = 0x19980005;

// Offsets of the aircraft values.
inline constexpr uint32_t kOffsetLatitude = 0x0560;   // 8 bytes, high half at 0x0564
inline constexpr uint32_t kOffsetLongitude = 0x0568;  // 8 bytes, high half at 0x056C
inline constexpr uint32_t kOffsetHeading = 0x0580;    // 4 bytes
inline constexpr uint32_t kOffsetPressure = 0x0EC6;   // 2 bytes, millibars × 16

// "FSASMLIB:IPC:" + process id in upper-case hexadecimal + ":1"; names both the
// shared area and the global atom.
inline std::string Ipc_Mapping_Name(uint32_t process_id) {
    static const char digits[] = "0123456789ABCDEF";
    std::string hex;
    do {
        hex.insert(hex.begin(), digits[process_id & 0xF]);
        process_id >>= 4;
    } while (process_id != 0);
    return std::string(kIpcMessageName) + ":" + hex + ":1";
}

inline uint32_t Ipc_Get_U32(const uint8_t* at) {
    uint32_t v;
    std::memcpy(&v, at, 4);
    return v;
}

inline void Ipc_Put_U32(uint8_t* at, uint32_t v) { std::memcpy(at, &v, 4); }

// One request record found in an area.
struct IpcRecord {
    uint32_t Type = 0;    // kIpcRecordRead or kIpcRecordWrite
    uint32_t Offset = 0;  // the interface module offset
    uint32_t Size = 0;
    size_t Data = 0;      // where its data start in the area
    size_t Next = 0;      // where the next record starts
};

enum class IpcStep { Record, End, Malformed };

// Reads the record at pos of an area of size bytes. Only the low 16 bits of the
// first word name the type. Malformed: an unknown type, or a header or data that
// would pass the area's end.
inline IpcStep Ipc_Record_At(const uint8_t* area, size_t size, size_t pos, IpcRecord& record) {
    if (pos > size || size - pos < 4) return IpcStep::Malformed;
    record.Type = Ipc_Get_U32(area + pos) & 0xFFFF;
    if (record.Type == kIpcRecordEnd) return IpcStep::End;
    const uint32_t header = record.Type == kIpcRecordRead ? kIpcReadHeaderSize
                            : record.Type == kIpcRecordWrite ? kIpcWriteHeaderSize
                                                             : 0;
    if (header == 0 || size - pos < header) return IpcStep::Malformed;
    record.Offset = Ipc_Get_U32(area + pos + 4);
    record.Size = Ipc_Get_U32(area + pos + 8);
    if (record.Size > size - pos - header) return IpcStep::Malformed;
    record.Data = pos + header;
    record.Next = record.Data + record.Size;
    return IpcStep::Record;
}

}  // namespace tarmaq

// Airport sections of scenery files from readable descriptions: index blocks
// of airport entries, each airport's data block with its sub-records in the
// order given, and taxiway groups with their blocks.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "testing/bgl_writer.h"

namespace tarmaq::testing {

// Sub-records of an airport's data block.
struct PositionDesc {
    double Latitude = 0;
    double Longitude = 0;
};
struct IcaoDesc {
    std::string Icao;
};
struct FrequencyDesc {
    int32_t Type = 0;  // 1 ATIS, 5 ground, 7 clearance, 8 approach, 9 departure, 10 centre...
    int32_t Raw = 0;   // Mhz_To_Raw(118.1), or any word
};
struct RunwayDesc {
    double Latitude = 0;  // centre
    double Longitude = 0;
    double TrueHeading = 0;
    int32_t LengthFt = 0;
    int32_t WidthFt = 150;
    int32_t Number = 0;
    int32_t Designator = 0;  // 0 none, 1 L, 2 R, 3 C, 4 H
    int32_t ElevationM = 0;
};
struct IlsDesc {
    double Latitude = 0;
    double Longitude = 0;
    double TrueHeading = 0;
    int32_t FrequencyRaw = 0;
    std::string Ident;
    int32_t Kind = 4;  // 4 is an ILS
};

// Blocks of a taxiway group.
struct TaxiPointDesc {
    int32_t Flags = 0;
    float EastM = 0;
    float NorthM = 0;
};
struct ParkingDesc {
    float EastM = 0;
    float NorthM = 0;
    float RadiusM = 0;
    int32_t NameCode = 0;  // 1..37, low 7 bits of the packed word
    int32_t Number = 0;    // bits 7..19
    int32_t SpotType = 0;  // bits 20..23
};
struct SegmentDesc {
    int32_t Kind = 0;  // 0 taxi path, 1 runway path, 2 to a parking spot
    int32_t From = 0;
    int32_t To = 0;
    int32_t NameIndex = 0;
};
struct TaxiPointsBlock {
    std::vector<TaxiPointDesc> Points;
};
struct ParkingBlock {
    std::vector<ParkingDesc> Spots;
};
struct SegmentsBlock {
    std::vector<SegmentDesc> Segments;
};
struct NamesBlock {
    std::vector<std::string> Names;  // 8 bytes each
};
// Any block header followed by the given bytes, for counts the bytes do not match.
struct RawTaxiBlock {
    int32_t Count = 0;
    int32_t EntrySize = 0;
    std::vector<uint8_t> Entries;
};
using TaxiBlock = std::variant<TaxiPointsBlock, ParkingBlock, SegmentsBlock, NamesBlock, RawTaxiBlock>;
struct TaxiwayGroupDesc {
    std::vector<TaxiBlock> Blocks;
};

// A RawRecord stands for any other sub-record.
using AirportSubRecord =
    std::variant<PositionDesc, IcaoDesc, FrequencyDesc, RunwayDesc, IlsDesc, TaxiwayGroupDesc, RawRecord>;

// One airport: its index entry and its data block. The data block ends with a
// zero type word after the last sub-record.
struct AirportDesc {
    std::string Name;
    std::vector<AirportSubRecord> Records;
    int32_t DataType = 0x50001;
    int32_t Marker0 = 1;  // the data block's words at 0 and 8; both 1 in a sound file
    int32_t Marker8 = 1;
    std::optional<int32_t> DataOffset = std::nullopt;  // written instead of the data block's true offset
    std::optional<int32_t> EntrySize = std::nullopt;   // written instead of the entry's true size word
};
// A RawRecord stands for an index entry that is no airport's.
using IndexEntryDesc = std::variant<AirportDesc, RawRecord>;
struct IndexBlockDesc {
    std::vector<IndexEntryDesc> Entries;
    std::optional<int32_t> Count = std::nullopt;  // the entry count N, when not the number of entries
    std::optional<int32_t> Size = std::nullopt;   // the block's size word, when not the true one
};
struct AirportSectionDesc {
    std::vector<IndexBlockDesc> Blocks;
    // The data blocks before the index blocks instead of after them, so that
    // the bytes after the last block are AfterBlocks (and the file ends there
    // unless more is appended).
    bool DataBlocksFirst = false;
    std::vector<uint8_t> AfterBlocks = {};
};

// Appends the section at the end of the file (index blocks back to back, then
// AfterBlocks, then the data blocks; or the data blocks first) and points the
// header's airport section offset at its first index block. Returns that
// offset.
int32_t Add_Airport_Section(BglFile& file, const AirportSectionDesc& section);

// A whole scenery file holding only that section.
std::vector<uint8_t> Airport_File(const AirportSectionDesc& section);
// A section of one index block holding the airports.
AirportSectionDesc One_Block(std::vector<AirportDesc> airports);

// The packed word of a parking spot.
int32_t Parking_Word(const ParkingDesc& spot);

}  // namespace tarmaq::testing

#include "testing/airport_section_writer.h"

namespace tarmaq::testing {

namespace {

constexpr int32_t kIndexBlock = 0x30001;
constexpr int32_t kIndexEntry = 0x30002;

void Write_Taxi_Block(ByteWriter& w, const TaxiBlock& block) {
    std::visit(Overloaded{
                   [&](const TaxiPointsBlock& b) {
                       w.I32(static_cast<int32_t>(b.Points.size()));
                       w.I32(12);
                       for (const TaxiPointDesc& p : b.Points) {
                           w.I32(p.Flags);
                           w.F32(p.EastM);
                           w.F32(p.NorthM);
                       }
                   },
                   [&](const ParkingBlock& b) {
                       w.I32(static_cast<int32_t>(b.Spots.size()));
                       w.I32(20);
                       for (const ParkingDesc& p : b.Spots) {
                           w.F32(p.EastM);
                           w.F32(p.NorthM);
                           w.F32(p.RadiusM);
                           w.I32(0);
                           w.I32(Parking_Word(p));
                       }
                   },
                   [&](const SegmentsBlock& b) {
                       w.I32(static_cast<int32_t>(b.Segments.size()));
                       w.I32(32);
                       for (const SegmentDesc& s : b.Segments) {
                           w.I32(s.Kind);
                           w.Zeros(8);
                           w.I32(s.From);
                           w.I32(s.To);
                           w.Zeros(8);
                           w.I32(s.NameIndex);
                       }
                   },
                   [&](const NamesBlock& b) {
                       w.I32(static_cast<int32_t>(b.Names.size()));
                       w.I32(8);
                       for (const std::string& name : b.Names) {
                           std::string field = name.substr(0, 8);
                           field.resize(8, '\0');
                           w.Raw(field.data(), 8);
                       }
                   },
                   [&](const RawTaxiBlock& b) {
                       w.I32(b.Count);
                       w.I32(b.EntrySize);
                       w.Raw(b.Entries.data(), b.Entries.size());
                   },
               },
               block);
}

void Write_Sub_Record(ByteWriter& w, const AirportSubRecord& record) {
    std::visit(Overloaded{
                   [&](const PositionDesc& r) {
                       const size_t at = Begin_Record(w, 0x10001);
                       Write_Position(w, r.Latitude, r.Longitude);
                       w.I32(0);  // elevation, not read
                       End_Record(w, at);
                   },
                   [&](const IcaoDesc& r) {
                       const size_t at = Begin_Record(w, 0x10006);
                       Padded_Text(w, r.Icao);
                       End_Record(w, at);
                   },
                   [&](const FrequencyDesc& r) {
                       const size_t at = Begin_Record(w, 0x20001);
                       w.I32(r.Raw);
                       w.I32(r.Type);
                       End_Record(w, at);
                   },
                   [&](const RunwayDesc& r) {
                       const size_t at = Begin_Record(w, 0x10002);
                       Write_Position(w, r.Latitude, r.Longitude);
                       w.I32(0);
                       w.I32(r.ElevationM);
                       w.I32(Heading_To_Raw(r.TrueHeading));
                       w.I32(0);
                       w.I32(r.LengthFt);
                       w.I32(r.WidthFt);
                       w.I32(r.Designator);
                       w.I32(r.Number);
                       End_Record(w, at);
                   },
                   [&](const IlsDesc& r) {
                       const size_t at = Begin_Record(w, 0x10004);
                       Write_Position(w, r.Latitude, r.Longitude);
                       w.Zeros(8);
                       w.I32(Heading_To_Raw(r.TrueHeading));
                       w.I32(r.FrequencyRaw);
                       w.I32(r.Kind);
                       w.Zeros(12);
                       Padded_Text(w, r.Ident);
                       End_Record(w, at);
                   },
                   [&](const TaxiwayGroupDesc& r) {
                       const size_t at = Begin_Record(w, 0x11001);
                       for (const TaxiBlock& block : r.Blocks) Write_Taxi_Block(w, block);
                       End_Record(w, at);
                   },
                   [&](const RawRecord& r) { Write_Raw_Record(w, r); },
               },
               record);
}

}  // namespace

int32_t Parking_Word(const ParkingDesc& spot) {
    return static_cast<int32_t>((static_cast<uint32_t>(spot.SpotType & 0xF) << 20) |
                                (static_cast<uint32_t>(spot.Number & 0x1FFF) << 7) |
                                static_cast<uint32_t>(spot.NameCode & 0x7F));
}

int32_t Add_Airport_Section(BglFile& file, const AirportSectionDesc& section) {
    ByteWriter& w = file.W;
    const int32_t start = file.Here();
    file.Set_Airport_Section(start);

    // Index blocks first; the data offsets are filled in once the data blocks are placed.
    struct Pending {
        size_t OffsetWord;
        const AirportDesc* Airport;
    };
    std::vector<Pending> pending;
    for (const IndexBlockDesc& block : section.Blocks) {
        const size_t at = Begin_Record(w, kIndexBlock);
        w.Zeros(12);
        w.I32(block.Count ? *block.Count : static_cast<int32_t>(block.Entries.size()));
        for (const IndexEntryDesc& entry : block.Entries) {
            if (const auto* airport = std::get_if<AirportDesc>(&entry)) {
                const size_t e = Begin_Record(w, kIndexEntry);
                w.I32(airport->DataType);
                pending.push_back({w.Size(), airport});
                w.I32(airport->DataOffset.value_or(0));
                w.Raw(airport->Name.data(), airport->Name.size());
                End_Record(w, e, airport->EntrySize);
            } else {
                Write_Raw_Record(w, std::get<RawRecord>(entry));
            }
        }
        End_Record(w, at, block.Size);
    }
    for (const Pending& p : pending) {
        if (!p.Airport->DataOffset) w.Patch_I32(p.OffsetWord, file.Here());
        w.I32(p.Airport->Marker0);
        w.I32(0);
        w.I32(p.Airport->Marker8);
        w.I32(0);
        for (const AirportSubRecord& record : p.Airport->Records) Write_Sub_Record(w, record);
        w.Zeros(8);  // a zero type word ends the airport's data
    }
    return start;
}

std::vector<uint8_t> Airport_File(const AirportSectionDesc& section) {
    BglFile file;
    Add_Airport_Section(file, section);
    return file.Bytes();
}

AirportSectionDesc One_Block(std::vector<AirportDesc> airports) {
    IndexBlockDesc block;
    for (AirportDesc& a : airports) block.Entries.push_back(std::move(a));
    return {{block}};
}

}  // namespace tarmaq::testing

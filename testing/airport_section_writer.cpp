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

namespace {

// The airports of the section's index entries, in order.
std::vector<const AirportDesc*> Section_Airports(const AirportSectionDesc& section) {
    std::vector<const AirportDesc*> airports;
    for (const IndexBlockDesc& block : section.Blocks)
        for (const IndexEntryDesc& entry : block.Entries)
            if (const auto* airport = std::get_if<AirportDesc>(&entry)) airports.push_back(airport);
    return airports;
}

// An airport's data block: the two marker words, its sub-records and the zero
// type word that ends them. Returns its offset.
int32_t Write_Data_Block(BglFile& file, const AirportDesc& airport) {
    const int32_t at = file.Here();
    ByteWriter& w = file.W;
    w.I32(airport.Marker0);
    w.I32(0);
    w.I32(airport.Marker8);
    w.I32(0);
    for (const AirportSubRecord& record : airport.Records) Write_Sub_Record(w, record);
    w.Zeros(8);
    return at;
}

// The index blocks; returns the places of the airports' data offset words.
std::vector<size_t> Write_Index_Blocks(ByteWriter& w, const AirportSectionDesc& section,
                                       const std::vector<int32_t>& data_offsets) {
    std::vector<size_t> offset_words;
    for (const IndexBlockDesc& block : section.Blocks) {
        const size_t at = Begin_Record(w, kIndexBlock);
        w.Zeros(12);
        w.I32(block.Count ? *block.Count : static_cast<int32_t>(block.Entries.size()));
        for (const IndexEntryDesc& entry : block.Entries) {
            if (const auto* airport = std::get_if<AirportDesc>(&entry)) {
                const size_t e = Begin_Record(w, kIndexEntry);
                w.I32(airport->DataType);
                const size_t n = offset_words.size();
                offset_words.push_back(w.Size());
                w.I32(airport->DataOffset.value_or(n < data_offsets.size() ? data_offsets[n] : 0));
                w.Raw(airport->Name.data(), airport->Name.size());
                End_Record(w, e, airport->EntrySize);
            } else {
                Write_Raw_Record(w, std::get<RawRecord>(entry));
            }
        }
        End_Record(w, at, block.Size);
    }
    w.Raw(section.AfterBlocks.data(), section.AfterBlocks.size());
    return offset_words;
}

}  // namespace

int32_t Add_Airport_Section(BglFile& file, const AirportSectionDesc& section) {
    const std::vector<const AirportDesc*> airports = Section_Airports(section);
    std::vector<int32_t> data_offsets;
    if (section.DataBlocksFirst)
        for (const AirportDesc* airport : airports) data_offsets.push_back(Write_Data_Block(file, *airport));
    const int32_t start = file.Here();
    file.Set_Airport_Section(start);
    const std::vector<size_t> offset_words = Write_Index_Blocks(file.W, section, data_offsets);
    if (!section.DataBlocksFirst) {
        for (size_t i = 0; i < airports.size(); ++i) {
            const int32_t at = Write_Data_Block(file, *airports[i]);
            if (!airports[i]->DataOffset) file.W.Patch_I32(offset_words[i], at);
        }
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

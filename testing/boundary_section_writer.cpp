#include "testing/boundary_section_writer.h"

namespace tarmaq::testing {

namespace {

constexpr int32_t kTypeOne = 1;

void Write_Item(ByteWriter& w, const AirspaceItem& item) {
    std::visit(Overloaded{
                   [&](const BoxItem& i) {
                       const size_t at = Begin_Record(w, 0x1000B);
                       w.I32(Latitude_To_Raw(i.South));
                       w.I32(Longitude_To_Raw(i.West));
                       w.I32(Latitude_To_Raw(i.North));
                       w.I32(Longitude_To_Raw(i.East));
                       End_Record(w, at);
                   },
                   [&](const NameItem& i) {
                       const size_t at = Begin_Record(w, 0x10006);
                       Padded_Text(w, i.Name);
                       End_Record(w, at);
                   },
                   [&](const FrequencyItem& i) {
                       const size_t at = Begin_Record(w, 0x20001);
                       w.I32(i.Raw);
                       w.I32(0);
                       Padded_Text(w, i.Label);
                       End_Record(w, at);
                   },
                   [&](const PointItem& i) {
                       const size_t at = Begin_Record(w, i.Kind);
                       Write_Position(w, i.Latitude, i.Longitude);
                       End_Record(w, at);
                   },
                   [&](const StartItem& i) {
                       const size_t at = Begin_Record(w, 0x12002);
                       Write_Position(w, i.Latitude, i.Longitude);
                       w.I32(i.MinAltitude);
                       w.I32(i.MaxAltitude);
                       End_Record(w, at);
                   },
                   [&](const CircleItem& i) {
                       const size_t at = Begin_Record(w, 0x12008);
                       w.I32(i.Radius);
                       w.I32(0);
                       w.I32(i.MinAltitude);
                       w.I32(i.MaxAltitude);
                       End_Record(w, at);
                   },
                   [&](const EndItem&) {
                       const size_t at = Begin_Record(w, 0x12004);
                       End_Record(w, at);
                   },
                   [&](const RawRecord& i) { Write_Raw_Record(w, i); },
               },
               item);
}

void Write_Entry(ByteWriter& w, const AirspaceEntryDesc& entry) {
    const size_t at = Begin_Record(w, kTypeOne);
    w.I32(5);
    w.I32(0);
    for (const AirspaceItem& item : entry.Items) Write_Item(w, item);
    End_Record(w, at);
}

}  // namespace

int32_t Add_Boundary_Section(BglFile& file, const BoundarySectionDesc& section) {
    ByteWriter& w = file.W;
    const int32_t start = file.Here();
    file.Set_Boundary_Section(start);
    for (const SectionRecord& record : section.Records) {
        std::visit(Overloaded{
                       [&](const BoundaryGroupDesc& group) {
                           const size_t at = Begin_Record(w, kTypeOne);
                           w.I32(4);
                           w.I32(0);
                           for (const GroupRecord& inner : group.Records)
                               std::visit(Overloaded{[&](const AirspaceEntryDesc& e) { Write_Entry(w, e); },
                                                     [&](const RawRecord& o) { Write_Raw_Record(w, o); }},
                                          inner);
                           End_Record(w, at);
                       },
                       [&](const AirspaceEntryDesc& entry) { Write_Entry(w, entry); },
                       [&](const RawRecord& other) { Write_Raw_Record(w, other); },
                   },
                   record);
    }
    w.Raw(section.End.data(), section.End.size());
    return start;
}

std::vector<uint8_t> Boundary_File(const BoundarySectionDesc& section) {
    BglFile file;
    Add_Boundary_Section(file, section);
    return file.Bytes();
}

BoxItem Box_Around(double latitude, double longitude, double half_degrees) {
    return {latitude - half_degrees, longitude - half_degrees, latitude + half_degrees, longitude + half_degrees};
}

}  // namespace tarmaq::testing

#include "scenery/boundary_decoder.h"

#include <cmath>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "model/geodesy.h"
#include "scenery/scenery_values.h"

namespace tarmaq {

namespace {

// The records one airspace entry gives each airport.
struct AirspaceFinds {
    std::vector<AirspaceRecord> Departure;
    std::vector<AirspaceRecord> Destination;
    bool Empty() const { return Departure.empty() && Destination.empty(); }
    int64_t Records() const { return static_cast<int64_t>(Departure.size() + Destination.size()); }
};

// About the memory a record holds: itself, its points and its texts.
int64_t Record_Bytes(const AirspaceRecord& r) {
    return static_cast<int64_t>(sizeof(AirspaceRecord) + r.Points.size() * sizeof(AirspacePoint) +
                                r.FrequencyText.size() + r.ClassText.size() + r.AirspaceName.size() +
                                r.FrequencyLabel.size());
}

int64_t Finds_Bytes(const AirspaceFinds& finds) {
    int64_t bytes = 0;
    for (const AirspaceRecord& r : finds.Departure) bytes += Record_Bytes(r);
    for (const AirspaceRecord& r : finds.Destination) bytes += Record_Bytes(r);
    return bytes;
}

void Append_Finds(const SceneryScanContext& context, const AirspaceFinds& finds) {
    for (const AirspaceRecord& r : finds.Departure)
        Append_With_Spare(context.DepartureAirspaces.Items, context.DepartureAirspaces.Count, r);
    for (const AirspaceRecord& r : finds.Destination)
        Append_With_Spare(context.DestinationAirspaces.Items, context.DestinationAirspaces.Count, r);
}

double Read_Latitude(const FileBytes& file, int64_t offset) { return Round_Decimals(Raw_To_Latitude(Read_Long(file, offset)), 4); }
double Read_Longitude(const FileBytes& file, int64_t offset) { return Round_Decimals(Raw_To_Longitude(Read_Long(file, offset)), 4); }

bool Inside(double south, double west, double north, double east, const AirportRecord& airport) {
    return south < airport.Latitude && airport.Latitude < north && west < airport.Longitude && airport.Longitude < east;
}

AirspaceRecord Box_Record(double south, double west, double north, double east) {
    const int16_t dist = Get_Distance_Nm(north, west, south, east);
    const int16_t course = Get_True_Course(north, west, south, east);
    const auto half = static_cast<int16_t>(std::nearbyint(dist / 2.0));
    const MovedPoint centre = Point_Along_Course(north, west, course, half);
    AirspaceRecord record;
    record.CentreLat = centre.Latitude;
    record.CentreLon = centre.Longitude;
    return record;
}

// The shape item an entry kind makes; false for the kinds that make none.
bool Shape_Item(int32_t kind, uint8_t& shape) {
    switch (kind) {
        case kAirspaceCentre: shape = kCentre; return true;
        case kAirspaceStart: shape = kStartPoint; return true;
        case kAirspaceLine: shape = kLine; return true;
        case kAirspaceClockwiseArc: shape = kClockwiseArc; return true;
        case kAirspaceCounterClockwiseArc: shape = kCounterClockwiseArc; return true;
        case kAirspaceCircle: shape = kCircle; return true;
        default: return false;
    }
}

// Decodes one airspace entry. Items apply to the record their airport's box
// opened last; items before any such box are lost.
class AirspaceDecoder {
public:
    explicit AirspaceDecoder(const SceneryScanContext& context) : context_(context), file_(context.File) {}

    AirspaceFinds Run(int64_t offset) {
        int64_t at = offset + 16;
        RecordHeader item;
        while (Read_Record_Header(file_, at, item)) {
            uint8_t shape = 0;
            if (item.Type == kAirspaceBox) {
                Box(at);
            } else if (item.Type == kAirspaceName || item.Type == kAirspaceFrequency || Shape_Item(item.Type, shape)) {
                // Nothing takes an item while no box has taken an airport.
                if (departure_ || destination_) {
                    if (item.Type == kAirspaceName) Name(at, item.Size);
                    else if (item.Type == kAirspaceFrequency) Frequency(at, item.Size);
                    else Shape(at, item.Type, shape);
                }
            } else if (item.Type != kAirspaceUnused) {
                break;  // the end item, or one this program does not know
            }
            if (file_.Overrun) break;
            at = Next_Record(file_, at, item.Size);
            if (at < 0) break;
        }
        return std::move(finds_);
    }

private:
    template <class Apply>
    void Each_Taken(Apply&& apply) {
        if (departure_) apply(finds_.Departure.back());
        if (destination_) apply(finds_.Destination.back());
    }

    void Box(int64_t at) {
        const double south = Read_Latitude(file_, at + 8);
        const double west = Read_Longitude(file_, at + 12);
        const double north = Read_Latitude(file_, at + 16);
        const double east = Read_Longitude(file_, at + 20);
        if (file_.Overrun) return;
        const bool for_departure = Inside(south, west, north, east, context_.DepartureAirport);
        const bool for_destination = Inside(south, west, north, east, context_.DestinationAirport);
        if (!for_departure && !for_destination) return;
        const AirspaceRecord opened = Box_Record(south, west, north, east);
        if (for_departure) {
            finds_.Departure.push_back(opened);
            departure_ = true;
        }
        if (for_destination) {
            finds_.Destination.push_back(opened);
            destination_ = true;
        }
    }

    void Name(int64_t at, int32_t size) {
        const std::string name = Read_Text(file_, at + 8, size);
        if (file_.Overrun) return;
        Each_Taken([&](AirspaceRecord& r) { r.AirspaceName = r.AirspaceName.empty() ? name : r.AirspaceName + "  " + name; });
    }

    void Frequency(int64_t at, int32_t size) {
        const std::string mhz = Raw_To_Frequency(Read_Long(file_, at + 8), context_.DecimalSeparator);
        // A frequency that cannot be read is skipped, its text with it.
        if (file_.Overrun || mhz.empty()) return;
        const std::string label = Read_Text(file_, at + 16, static_cast<int64_t>(size) - 8);
        if (file_.Overrun) return;
        Each_Taken([&](AirspaceRecord& r) {
            r.FrequencyText += mhz + " Mhz" + "  ";
            r.FrequencyLabel = label;
        });
    }

    void Shape(int64_t at, int32_t kind, uint8_t shape) {
        AirspacePoint point;
        point.Kind = shape;
        int32_t min_altitude = 0, max_altitude = 0;
        const bool limits = kind == kAirspaceStart || kind == kAirspaceCircle;
        if (kind == kAirspaceCircle) {
            point.Radius = Read_Long(file_, at + 8);
            min_altitude = Read_Long(file_, at + 16);
            max_altitude = Read_Long(file_, at + 20);
        } else {
            point.Lat = Read_Latitude(file_, at + 12);
            point.Lon = Read_Longitude(file_, at + 20);
            if (limits) {
                min_altitude = Read_Long(file_, at + 24);
                max_altitude = Read_Long(file_, at + 28);
            }
        }
        if (file_.Overrun) return;
        Each_Taken([&](AirspaceRecord& r) {
            Append_With_Spare(r.Points, r.PointCount, point);
            if (limits) {
                r.MinAltitude = min_altitude;
                r.MaxAltitude = max_altitude;
            }
        });
    }

    const SceneryScanContext& context_;
    const FileBytes& file_;
    AirspaceFinds finds_;
    bool departure_ = false;
    bool destination_ = false;
};

AirspaceFinds Decode_Airspace(const SceneryScanContext& context, int64_t offset) {
    return AirspaceDecoder(context).Run(offset);
}

// The group walks of one section. Each runs on past its own group to the end
// of the section, so every walk after the first soon treads where an earlier
// one went; from such a place on it takes exactly what the earlier walk took,
// and repeats those finds instead of reading the same records again. This
// keeps a section of many groups linear in its size.
//
// What the walks append is not linear: entries standing in the section after
// many groups are appended once for every group before them. Real files give
// a few dozen records around an airport; a file whose walks would append more
// than kMostAirspaceRecordsPerFile records, or more than
// kMostAirspaceBytesPerFile of them, is damaged, and is read no further than
// the last find that fits.
class BoundaryWalks {
public:
    explicit BoundaryWalks(const SceneryScanContext& context) : context_(context) {}

    void Walk_Group(int64_t at, RecordHeader header) {
        const FileBytes& file = context_.File;
        const size_t walk = trails_.size();
        trails_.emplace_back();
        for (;;) {
            auto [earlier, fresh] = seen_.try_emplace(at, Resume{walk, trails_[walk].Finds.size()});
            if (!fresh) {
                trails_[walk].Merged = true;
                trails_[walk].Next = earlier->second;
                break;
            }
            if (header.Type == kBoundaryRecord) {
                const int32_t subtype = Read_Long(file, at + 8);
                if (file.Overrun) break;
                if (subtype == kAirspaceEntry) {
                    AirspaceFinds finds = Decode_Airspace(context_, at);
                    if (!finds.Empty()) {
                        const int64_t bytes = Finds_Bytes(finds);
                        finds_.push_back({std::move(finds), bytes});
                        trails_[walk].Finds.push_back(finds_.size() - 1);
                    }
                    if (file.Overrun) break;
                }
            } else if (header.Type != kOtherBlock) {
                break;
            }
            at = Next_Record(file, at, header.Size);
            if (at < 0 || !Read_Record_Header(file, at, header)) break;
        }
        // A walk that stopped on a damaged record stopped the whole file, so
        // no later walk can merge into it.
        size_t trail = walk, from = 0;
        for (;;) {
            const Trail& t = trails_[trail];
            for (size_t i = from; i < t.Finds.size(); ++i)
                if (!Append(finds_[t.Finds[i]])) return;
            if (!t.Merged) break;
            trail = t.Next.Trail;
            from = t.Next.Find;
        }
    }

private:
    struct Find {
        AirspaceFinds Records;
        int64_t Bytes = 0;
    };

    // Appends a find unless it passes the file's bound, which stops the file.
    bool Append(const Find& find) {
        if (appended_records_ + find.Records.Records() > kMostAirspaceRecordsPerFile ||
            appended_bytes_ + find.Bytes > kMostAirspaceBytesPerFile) {
            Stop_Reading(context_.File);
            return false;
        }
        appended_records_ += find.Records.Records();
        appended_bytes_ += find.Bytes;
        Append_Finds(context_, find.Records);
        return true;
    }

    // Where an earlier walk stood: its trail, and how many finds it had then.
    struct Resume {
        size_t Trail = 0;
        size_t Find = 0;
    };
    struct Trail {
        std::vector<size_t> Finds;  // into finds_, in walk order
        bool Merged = false;        // went on as the walk named by Next
        Resume Next;
    };

    const SceneryScanContext& context_;
    std::vector<Find> finds_;
    std::vector<Trail> trails_;
    std::unordered_map<int64_t, Resume> seen_;
    int64_t appended_records_ = 0;
    int64_t appended_bytes_ = 0;
};

}  // namespace

void Note_Airspace_File(std::vector<std::string>& files, int32_t& count, const std::string& file) {
    if (count > 0 && static_cast<size_t>(count) <= files.size() && files[static_cast<size_t>(count) - 1] == file) return;
    Append_With_Spare(files, count, file);
}

void Read_Boundary_Section(const SceneryScanContext& context, int64_t offset, RecordHeader header) {
    const FileBytes& file = context.File;
    const bool decode = context.Decode_Mode();
    BoundaryWalks walks(context);
    int64_t at = offset;
    for (;;) {
        if (header.Type == kBoundaryRecord) {
            const int32_t subtype = Read_Long(file, at + 8);
            if (file.Overrun) return;
            if (subtype == kBoundaryGroup && !decode)
                Note_Airspace_File(context.AirspaceFiles, context.AirspaceFileListCount, context.CurrentFile);
            RecordHeader first;
            if (subtype == kBoundaryGroup && decode && Read_Record_Header(file, at + 16, first))
                walks.Walk_Group(at + 16, first);
            if (file.Overrun) return;
        } else if (header.Type != kOtherBlock) {
            return;
        }
        at = Next_Record(file, at, header.Size);
        if (at < 0 || !Read_Record_Header(file, at, header)) return;
    }
}

void Read_Boundary_Group(const SceneryScanContext& context, int64_t offset, RecordHeader header) {
    BoundaryWalks(context).Walk_Group(offset, header);
}

void Read_Airspace(const SceneryScanContext& context, int64_t offset) {
    Append_Finds(context, Decode_Airspace(context, offset));
}

}  // namespace tarmaq

#include "scenery/airport_decoder.h"

#include <cmath>
#include <limits>
#include <vector>

#include "io/text_encoding.h"
#include "model/geodesy.h"
#include "scenery/record_walk.h"
#include "scenery/scenery_values.h"

namespace tarmaq {

namespace {

constexpr const char* kPrimarySuffix[] = {"", "L", "R", "C", "H"};
constexpr const char* kReciprocalSuffix[] = {"", "R", "L", "C", "H"};

constexpr const char* kParkingNames[] = {
    "",           "Parking",    "N Parking", "NE Parking", "E Parking", "SE Parking", "S Parking", "SW Parking",
    "W Parking",  "NW Parking", "Gate",      "Dock",       "Gate A",    "Gate B",     "Gate C",    "Gate D",
    "Gate E",     "Gate F",     "Gate G",    "Gate H",     "Gate I",    "Gate J",     "Gate K",    "Gate L",
    "Gate M",     "Gate N",     "Gate O",    "Gate P",     "Gate Q",    "Gate R",     "Gate S",    "Gate T",
    "Gate U",     "Gate V",     "Gate W",    "Gate X",     "Gate Y",    "Gate Z"};

// Taxiway block entry sizes, which tell the blocks apart.
constexpr int32_t kTaxiPointEntry = 12;
constexpr int32_t kParkingEntry = 20;
constexpr int32_t kSegmentEntry = 32;
constexpr int32_t kNameEntry = 8;

// Rounds half to even into 32 bits, saturating: a float from a damaged file
// may be far beyond the range of a length in feet.
int32_t Round_To_Long(double value) {
    const double r = std::nearbyint(value);
    if (!(r > std::numeric_limits<int32_t>::min())) return std::numeric_limits<int32_t>::min();
    if (r >= std::numeric_limits<int32_t>::max()) return std::numeric_limits<int32_t>::max();
    return static_cast<int32_t>(r);
}

float Read_Single(const FileBytes& file, int64_t offset) {
    return Bits_To_Single(static_cast<uint32_t>(Read_Long(file, offset)));
}

double Wrap_Longitude(double longitude) {
    if (longitude > 180) return longitude - 360;
    if (longitude < -180) return longitude + 360;
    return longitude;
}

// The airport's frequency field for a frequency type, or null for the types
// the program does not keep.
std::string* Frequency_Field(AirportRecord& airport, int32_t type) {
    switch (type) {
        case 1: return &airport.AtisFreq;
        case 5: return &airport.GroundFreq;
        case 6: return &airport.Type6Freq;
        case 7: return &airport.ClearanceFreq;
        case 8: return &airport.ApproachFreq;
        case 9: return &airport.DepartureFreq;
        case 10: return &airport.CenterFreq;
        default: return nullptr;
    }
}

class AirportDecoder {
public:
    AirportDecoder(const SceneryScanContext& context, AirportRecord& airport)
        : file_(context.File), grid_(context.MagvarGrid), separator_(context.DecimalSeparator), airport_(airport) {}

    void Run(int64_t offset) {
        int64_t at = offset + 16;
        RecordHeader header;
        while (Read_Record_Header(file_, at, header)) {
            switch (header.Type) {
                case kAirportFrequency: Frequency(at); break;
                case kTaxiwayGroup: Taxiway_Group(at); break;
                case kAirportPosition: Position(at); break;
                case kAirportIdent: Ident(at, header.Size); break;
                case kSkipped10003:
                case kIls:
                case kSkipped10005: break;
                case kRunway:
                    at = Runway_With_Ils(at, header.Size);
                    if (at < 0) return;
                    continue;
                default: return;
            }
            if (file_.Overrun) return;
            at = Next_Record(file_, at, header.Size);
            if (at < 0) return;
        }
    }

private:
    void Frequency(int64_t at) {
        const int32_t raw = Read_Long(file_, at + 8);
        const int32_t type = Read_Long(file_, at + 12);
        if (file_.Overrun) return;
        std::string* field = Frequency_Field(airport_, type);
        // A frequency that cannot be read leaves the field to a later one.
        if (field && field->empty()) *field = Raw_To_Frequency(raw, separator_);
    }

    void Ident(int64_t at, int32_t size) {
        std::string icao = Read_Text(file_, at + 8, size);
        if (!file_.Overrun) airport_.Icao = To_Upper(std::move(icao));
    }

    void Position(int64_t at) {
        const int32_t lat = Read_Long(file_, at + 12);
        const int32_t lon = Read_Long(file_, at + 20);
        if (file_.Overrun) return;
        airport_.Latitude = Raw_To_Latitude(lat);
        airport_.Longitude = Raw_To_Longitude(lon);
    }

    // Decodes the runway at `at` and the ILS records right after it; returns
    // where the main loop goes on, or -1 when the file stops being read.
    int64_t Runway_With_Ils(int64_t at, int32_t size) {
        const int32_t lat_raw = Read_Long(file_, at + 12);
        const int32_t lon_raw = Read_Long(file_, at + 20);
        const int32_t elevation_m = Read_Long(file_, at + 28);
        const int32_t heading_raw = Read_Long(file_, at + 32);
        const int32_t length_ft = Read_Long(file_, at + 40);
        const int32_t width_ft = Read_Long(file_, at + 44);
        const int32_t designator = Read_Long(file_, at + 48);
        const int32_t number = Read_Long(file_, at + 52);
        if (file_.Overrun) return -1;

        const double lat = Raw_To_Latitude(lat_raw);
        const double lon = Raw_To_Longitude(lon_raw);
        const double heading = Raw_To_Heading(heading_raw);
        const double opposite = (heading_raw / 65536.0 - 32768) * 360 / 65536;
        // The ends are drawn a little inside the thresholds.
        double length_m = Feet_To_Metres(length_ft);
        if (length_m > 300) length_m -= 60;
        const double d_lat = 0.5 * 360 * (std::cos(heading * kPi / 180) * length_m) / 40007000;
        const double d_lon = 0.5 * 360 * (std::sin(heading * kPi / 180) * length_m) / (std::cos(lat * kPi / 180) * 40007000);

        RunwayRecord runway;
        runway.PrimaryId = Runway_Designation(number, designator, false);
        runway.ReciprocalId = Runway_Designation(number, designator, true);
        runway.PrimaryLat = lat - d_lat;
        runway.PrimaryLon = Wrap_Longitude(lon - d_lon);
        runway.ReciprocalLat = lat + d_lat;
        runway.ReciprocalLon = Wrap_Longitude(lon + d_lon);
        runway.ElevationFt = Metres_To_Elevation_Ft(elevation_m);
        runway.PrimaryMagHeading = Get_Mag_Heading(grid_, heading, runway.PrimaryLat, runway.PrimaryLon);
        runway.ReciprocalMagHeading = Get_Mag_Heading(grid_, opposite, runway.ReciprocalLat, runway.ReciprocalLon);
        runway.LengthFt = length_ft;
        runway.WidthFt = width_ft;
        const RunwayRecord& added = Append_With_Spare(airport_.Runways, airport_.RunwayCount, runway);

        at = Next_Record(file_, at, size);
        RecordHeader header;
        while (at >= 0 && Read_Record_Header(file_, at, header) && header.Type == kIls) {
            Ils(at, header.Size, heading, opposite, added);
            if (file_.Overrun) return -1;
            at = Next_Record(file_, at, header.Size);
        }
        return file_.Overrun ? -1 : at;
    }

    void Ils(int64_t at, int32_t size, double heading, double opposite, const RunwayRecord& runway) {
        const int32_t kind = Read_Long(file_, at + 40);
        if (file_.Overrun || kind != 4) return;
        const int32_t lat_raw = Read_Long(file_, at + 12);
        const int32_t lon_raw = Read_Long(file_, at + 20);
        const int32_t heading_raw = Read_Long(file_, at + 32);
        const int32_t frequency_raw = Read_Long(file_, at + 36);
        // A record that ends before its identifier (size below 48; from 40
        // on it still holds every other field) has an empty identifier.
        const int64_t ident_length = static_cast<int64_t>(size) + 8 - 56;
        std::string ident = ident_length > 0 ? Read_Text(file_, at + 56, ident_length) : std::string();
        if (file_.Overrun) return;

        const double localizer = Raw_To_Heading(heading_raw);
        IlsRecord ils;
        ils.Ident = std::move(ident);
        ils.Latitude = Raw_To_Latitude(lat_raw);
        ils.Longitude = Raw_To_Longitude(lon_raw);
        ils.MagHeading = Get_Mag_Heading(grid_, localizer, ils.Latitude, ils.Longitude);
        ils.Frequency = Raw_To_Frequency(frequency_raw, separator_);
        // An ILS along the runway is drawn from the end it serves.
        const double g = std::nearbyint(localizer);
        if (g == std::nearbyint(heading)) {
            ils.Latitude = runway.PrimaryLat;
            ils.Longitude = runway.PrimaryLon;
        }
        if (g == std::nearbyint(opposite)) {
            ils.Latitude = runway.ReciprocalLat;
            ils.Longitude = runway.ReciprocalLon;
        }
        Append_With_Spare(airport_.Ils, airport_.IlsCount, ils);
    }

    // Every point of a block lies off the airport's reference point as it
    // stands when the block is read.
    MovedPoint Offset_Position(const OffsetOrigin& origin, int64_t east_at, int64_t north_at) {
        return Offset_To_Position(origin, Read_Single(file_, east_at), Read_Single(file_, north_at));
    }

    void Taxi_Points(int64_t p, int32_t count) {
        airport_.TaxiPoints.assign(static_cast<size_t>(count), TaxiPoint{});
        airport_.TaxiPointCount = count;
        const OffsetOrigin origin = Offset_Origin(airport_.Latitude, airport_.Longitude);
        for (TaxiPoint& point : airport_.TaxiPoints) {
            point.Flags = Read_Long(file_, p);
            const MovedPoint at = Offset_Position(origin, p + 4, p + 8);
            point.Latitude = at.Latitude;
            point.Longitude = at.Longitude;
            p += kTaxiPointEntry;
        }
    }

    void Parking(int64_t p, int32_t count) {
        airport_.Parking.assign(static_cast<size_t>(count), ParkingSpot{});
        airport_.ParkingCount = count;
        const OffsetOrigin origin = Offset_Origin(airport_.Latitude, airport_.Longitude);
        for (ParkingSpot& spot : airport_.Parking) {
            const MovedPoint at = Offset_Position(origin, p, p + 4);
            spot.Latitude = at.Latitude;
            spot.Longitude = at.Longitude;
            spot.RadiusFt = Round_To_Long(Metres_To_Feet(Read_Single(file_, p + 8)));
            spot.Label = Parking_Label(Read_Long(file_, p + 16));
            p += kParkingEntry;
        }
    }

    void Segments(int64_t p, int32_t count) {
        airport_.TaxiSegments.assign(static_cast<size_t>(count), TaxiSegment{});
        airport_.TaxiSegmentCount = count;
        segment_names_.assign(static_cast<size_t>(count), 0);
        for (size_t i = 0; i < airport_.TaxiSegments.size(); ++i) {
            TaxiSegment& segment = airport_.TaxiSegments[i];
            segment.Kind = Read_Long(file_, p);
            segment.FromPoint = Read_Long(file_, p + 12);
            segment.ToPoint = Read_Long(file_, p + 16);
            segment_names_[i] = Read_Long(file_, p + 28);
            p += kSegmentEntry;
        }
        // The labels wait for the group's names block, which most of them take.
        labels_pending_ = true;
    }

    // A segment's label is its name index, unless a names block names it.
    void Number_Pending_Labels() {
        if (!labels_pending_) return;
        for (size_t i = 0; i < airport_.TaxiSegments.size(); ++i)
            airport_.TaxiSegments[i].Label = std::to_string(segment_names_[i]);
        labels_pending_ = false;
    }

    void Name_Segments(int64_t p, int32_t count) {
        std::vector<std::string> names;
        for (int32_t i = 0; i < count; ++i, p += kNameEntry) names.push_back(Read_Text_Field(file_, p, kNameEntry));
        for (size_t i = 0; i < airport_.TaxiSegments.size(); ++i) {
            TaxiSegment& segment = airport_.TaxiSegments[i];
            const int32_t index = segment_names_[i];
            if (segment.Kind == 0 && index >= 0 && index < count) segment.Label = names[static_cast<size_t>(index)];
            // A runway path names the runway by its place among those decoded
            // so far; an index naming none keeps its number.
            else if (segment.Kind == 1 && index >= 0 && index < airport_.RunwayCount)
                segment.Label = "Runway " + airport_.Runways[static_cast<size_t>(index)].PrimaryId;
            else if (labels_pending_)
                segment.Label = std::to_string(index);
        }
        labels_pending_ = false;
    }

    void Taxiway_Group(int64_t at) {
        Taxiway_Blocks(at);
        Number_Pending_Labels();
    }

    void Taxiway_Blocks(int64_t at) {
        int64_t p = at + 8;
        for (;;) {
            const int32_t count = Read_Long(file_, p);
            const int32_t entry_size = Read_Long(file_, p + 4);
            if (file_.Overrun) return;
            p += 8;
            if (entry_size != kTaxiPointEntry && entry_size != kParkingEntry && entry_size != kSegmentEntry &&
                entry_size != kNameEntry)
                return;
            // A count is worth no more entries than the rest of the file holds.
            if (count > 0 && !Lies_In_File(file_, p, static_cast<int64_t>(count) * entry_size)) {
                Stop_Reading(file_);
                return;
            }
            // The names block is the last one read.
            if (entry_size == kNameEntry) {
                Name_Segments(p, count);
                return;
            }
            // A block with no entries makes nothing; the next header follows at once.
            if (count <= 0) continue;
            switch (entry_size) {
                case kTaxiPointEntry: Taxi_Points(p, count); break;
                case kParkingEntry: Parking(p, count); break;
                case kSegmentEntry: Segments(p, count); break;
            }
            p += static_cast<int64_t>(count) * entry_size;
        }
    }

    const FileBytes& file_;
    const MagvarGrid& grid_;
    const std::string& separator_;
    AirportRecord& airport_;
    // The name index of each taxi segment, which its Label holds until a
    // names block replaces it.
    std::vector<int32_t> segment_names_;
    // Segments read whose labels are not set yet.
    bool labels_pending_ = false;
};

}  // namespace

std::string Runway_Designation(int32_t number, int32_t designator, bool reciprocal) {
    if (number < 0 || number > 36 || designator < 0 || designator > 4) return {};
    if (!reciprocal) return std::to_string(number) + kPrimarySuffix[designator];
    int32_t opposite = number + 18;
    if (opposite > 36) opposite -= 36;
    return std::to_string(opposite) + kReciprocalSuffix[designator];
}

std::string Parking_Label(int32_t packed) {
    const int32_t v = static_cast<int32_t>(static_cast<uint32_t>(packed) & 0xFFFFF);
    const int32_t number = static_cast<int32_t>(std::nearbyint(v / 128.0));
    const int32_t code = v - 128 * number;
    const char* name = code >= 1 && code <= 37 ? kParkingNames[code] : "";
    return To_Upper(name) + " " + std::to_string(number);
}

void Read_Airport_Data(const SceneryScanContext& context, int64_t offset, AirportRecord& airport) {
    AirportDecoder(context, airport).Run(offset);
}

}  // namespace tarmaq

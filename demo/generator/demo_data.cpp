#include "demo_data.h"

#include <charconv>
#include <cmath>
#include <map>

#include "io/file_io.h"

namespace tarmaq::demo {

std::string Default_Data_Folder() { return TARMAQ_DEMO_DATA_DIR; }

bool Parse_Csv(const std::string& text, std::vector<std::vector<std::string>>& rows, std::string& error) {
    rows.clear();
    std::vector<std::string> row;
    std::string field;
    bool quoted = false, row_started = false;
    size_t line = 1;
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (quoted) {
            if (c == '"' && i + 1 < text.size() && text[i + 1] == '"') {
                field += '"';
                ++i;
            } else if (c == '"') {
                quoted = false;
            } else {
                if (c == '\n') ++line;
                field += c;
            }
            continue;
        }
        if (c == '"') {
            quoted = true;
            row_started = true;
        } else if (c == ',') {
            row.push_back(std::move(field));
            field.clear();
            row_started = true;
        } else if (c == '\n' || c == '\r') {
            if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
            if (row_started || !field.empty()) {
                row.push_back(std::move(field));
                rows.push_back(std::move(row));
            }
            field.clear();
            row.clear();
            row_started = false;
            ++line;
        } else {
            field += c;
            row_started = true;
        }
    }
    if (quoted) {
        error = "a quoted field opened on line " + std::to_string(line) + " is never closed";
        return false;
    }
    if (row_started || !field.empty()) {
        row.push_back(std::move(field));
        rows.push_back(std::move(row));
    }
    return true;
}

namespace {

// One CSV file: its columns by name and its rows, each read field by field;
// the first fault is kept with the file name and line.
class Table {
public:
    bool Load(const std::string& folder, const std::string& name, const std::vector<std::string>& columns,
              std::string& error) {
        name_ = name;
        auto bytes = Read_Whole_File(folder + "/" + name);
        if (!bytes) {
            error = name + ": cannot be read in " + folder;
            return false;
        }
        std::string text(bytes->begin(), bytes->end());
        std::string csv_error;
        if (!Parse_Csv(text, rows_, csv_error)) {
            error = name + ": " + csv_error;
            return false;
        }
        if (rows_.empty()) {
            error = name + ": no header line";
            return false;
        }
        for (size_t i = 0; i < rows_[0].size(); ++i) index_[rows_[0][i]] = i;
        for (const std::string& c : columns) {
            if (!index_.count(c)) {
                error = name + ": no column " + c;
                return false;
            }
        }
        return true;
    }
    size_t Rows() const { return rows_.size() - 1; }
    // Row r (0 is the first after the header) is the current one.
    bool Select(size_t r, std::string& error) {
        row_ = &rows_[r + 1];
        line_ = r + 2;
        if (row_->size() != rows_[0].size()) {
            error = Where() + "has " + std::to_string(row_->size()) + " fields, the header has " +
                    std::to_string(rows_[0].size());
            return false;
        }
        return true;
    }
    std::string Text(const std::string& column) const { return (*row_)[index_.at(column)]; }
    bool Number(const std::string& column, double& value, std::string& error) const {
        const std::string t = Text(column);
        auto [end, ec] = std::from_chars(t.data(), t.data() + t.size(), value);
        if (t.empty() || ec != std::errc() || end != t.data() + t.size() || !std::isfinite(value)) {
            error = Where() + column + " is not a number: \"" + t + "\"";
            return false;
        }
        return true;
    }
    bool Whole(const std::string& column, int32_t& value, std::string& error) const {
        double v = 0;
        if (!Number(column, v, error)) return false;
        if (v < -1e9 || v > 1e9 || v != std::floor(v)) {
            error = Where() + column + " is not a whole number: \"" + Text(column) + "\"";
            return false;
        }
        value = static_cast<int32_t>(v);
        return true;
    }
    bool Optional_Whole(const std::string& column, std::optional<int32_t>& value, std::string& error) const {
        value.reset();
        if (Text(column).empty()) return true;
        int32_t v = 0;
        if (!Whole(column, v, error)) return false;
        value = v;
        return true;
    }
    bool Degrees(const std::string& column, double limit, double& value, std::string& error) const {
        if (!Number(column, value, error)) return false;
        if (std::fabs(value) > limit) {
            error = Where() + column + " is out of range: " + Text(column);
            return false;
        }
        return true;
    }
    std::string Where() const { return name_ + " line " + std::to_string(line_) + ": "; }

private:
    std::string name_;
    std::vector<std::vector<std::string>> rows_;
    std::map<std::string, size_t> index_;
    const std::vector<std::string>* row_ = nullptr;
    size_t line_ = 0;
};

bool Read_Regions(const std::string& folder, DemoData& data, std::string& error) {
    Table t;
    if (!t.Load(folder, "regions.csv",
                {"region", "name", "centre_lat", "centre_lon", "south", "north", "west", "east", "departure",
                 "destination"},
                error))
        return false;
    for (size_t r = 0; r < t.Rows(); ++r) {
        DemoRegion g;
        if (!t.Select(r, error) || !t.Degrees("centre_lat", 90, g.CentreLat, error) ||
            !t.Degrees("centre_lon", 180, g.CentreLon, error) || !t.Degrees("south", 90, g.South, error) ||
            !t.Degrees("north", 90, g.North, error) || !t.Degrees("west", 180, g.West, error) ||
            !t.Degrees("east", 180, g.East, error))
            return false;
        g.Code = t.Text("region");
        g.Name = t.Text("name");
        g.Departure = t.Text("departure");
        g.Destination = t.Text("destination");
        if (g.Code.empty() || g.South >= g.North || g.West >= g.East) {
            error = t.Where() + "a region needs a code and a box whose south is below its north and west below its east";
            return false;
        }
        data.Regions.push_back(g);
    }
    return true;
}

bool Read_Airports(const std::string& folder, DemoData& data, std::string& error) {
    Table t;
    if (!t.Load(folder, "airports.csv",
                {"icao", "region", "name", "city", "country", "latitude", "longitude", "elevation_ft", "size"}, error))
        return false;
    for (size_t r = 0; r < t.Rows(); ++r) {
        DemoAirport a;
        if (!t.Select(r, error) || !t.Degrees("latitude", 90, a.Latitude, error) ||
            !t.Degrees("longitude", 180, a.Longitude, error) || !t.Whole("elevation_ft", a.ElevationFt, error))
            return false;
        a.Icao = t.Text("icao");
        a.Region = t.Text("region");
        a.Name = t.Text("name");
        a.City = t.Text("city");
        a.Country = t.Text("country");
        const std::string size = t.Text("size");
        if (size == "large") a.Size = AirportSize::Large;
        else if (size == "medium") a.Size = AirportSize::Medium;
        else if (size == "small") a.Size = AirportSize::Small;
        else {
            error = t.Where() + "size is not large, medium or small: \"" + size + "\"";
            return false;
        }
        if (a.Icao.size() != 4) {
            error = t.Where() + "icao is not four letters: \"" + a.Icao + "\"";
            return false;
        }
        data.Airports.push_back(a);
    }
    return true;
}

bool Read_Runways(const std::string& folder, DemoData& data, std::string& error) {
    Table t;
    if (!t.Load(folder, "runways.csv",
                {"icao", "end1_ident", "end2_ident", "end1_lat", "end1_lon", "end2_lat", "end2_lon", "heading_true",
                 "ends_distance_ft", "length_ft", "width_ft", "surface", "end1_elevation_ft", "end2_elevation_ft"},
                error))
        return false;
    for (size_t r = 0; r < t.Rows(); ++r) {
        DemoRunway w;
        if (!t.Select(r, error) || !t.Degrees("end1_lat", 90, w.End1Lat, error) ||
            !t.Degrees("end1_lon", 180, w.End1Lon, error) || !t.Degrees("end2_lat", 90, w.End2Lat, error) ||
            !t.Degrees("end2_lon", 180, w.End2Lon, error) || !t.Degrees("heading_true", 360, w.HeadingTrue, error) ||
            !t.Whole("ends_distance_ft", w.EndsDistanceFt, error) || !t.Whole("length_ft", w.LengthFt, error) ||
            !t.Whole("width_ft", w.WidthFt, error) || !t.Optional_Whole("end1_elevation_ft", w.End1ElevationFt, error) ||
            !t.Optional_Whole("end2_elevation_ft", w.End2ElevationFt, error))
            return false;
        w.Icao = t.Text("icao");
        w.End1 = t.Text("end1_ident");
        w.End2 = t.Text("end2_ident");
        w.Surface = t.Text("surface");
        data.Runways.push_back(w);
    }
    return true;
}

// "118.5" as 118500 kHz, without going through binary fractions.
bool Parse_Khz(const std::string& text, int32_t& khz) {
    const size_t dot = text.find('.');
    const std::string whole = text.substr(0, dot);
    std::string fraction = dot == std::string::npos ? "" : text.substr(dot + 1);
    if (whole.empty() || whole.size() > 3 || fraction.size() > 3) return false;
    for (char c : whole + fraction)
        if (c < '0' || c > '9') return false;
    fraction.resize(3, '0');
    khz = std::stoi(whole) * 1000 + std::stoi(fraction);
    return true;
}

bool Read_Frequencies(const std::string& folder, DemoData& data, std::string& error) {
    Table t;
    if (!t.Load(folder, "frequencies.csv", {"icao", "type", "mhz"}, error)) return false;
    for (size_t r = 0; r < t.Rows(); ++r) {
        if (!t.Select(r, error)) return false;
        DemoFrequency f{t.Text("icao"), t.Text("type"), 0};
        if (!Parse_Khz(t.Text("mhz"), f.Khz)) {
            error = t.Where() + "mhz is not a frequency such as 118.5: \"" + t.Text("mhz") + "\"";
            return false;
        }
        data.Frequencies.push_back(f);
    }
    return true;
}

bool Read_Magvar(const std::string& folder, DemoData& data, std::string& error) {
    std::vector<std::string> columns = {"lon"};
    for (int lat = -90; lat <= 90; ++lat) columns.push_back("lat" + std::to_string(lat));
    Table t;
    if (!t.Load(folder, "magvar_grid.csv", columns, error)) return false;
    if (t.Rows() != 360) {
        error = "magvar_grid.csv: " + std::to_string(t.Rows()) + " rows, one per longitude 0..359 expected";
        return false;
    }
    data.Magvar.assign(360, {});
    for (size_t r = 0; r < 360; ++r) {
        int32_t lon = 0;
        if (!t.Select(r, error) || !t.Whole("lon", lon, error)) return false;
        if (lon != static_cast<int32_t>(r)) {
            error = t.Where() + "lon " + std::to_string(lon) + " where " + std::to_string(r) + " belongs";
            return false;
        }
        for (int lat = -90; lat <= 90; ++lat)
            if (!t.Degrees(columns[static_cast<size_t>(lat + 91)], 180, data.Magvar[r][static_cast<size_t>(lat + 90)], error))
                return false;
    }
    return true;
}

}  // namespace

bool Read_Demo_Data(const std::string& folder, DemoData& data, std::string& error) {
    data = DemoData{};
    return Read_Regions(folder, data, error) && Read_Airports(folder, data, error) &&
           Read_Runways(folder, data, error) && Read_Frequencies(folder, data, error) &&
           Read_Magvar(folder, data, error);
}

}  // namespace tarmaq::demo

#include "database/airport_db.h"

#include "database/database_files.h"

namespace tarmaq {

namespace {

// The text at offset in an image found sound: a 16-bit byte count and the bytes.
std::string_view Text_At(const uint8_t* data, size_t offset) {
    const size_t n = size_t{data[offset]} | (size_t{data[offset + 1]} << 8);
    return {reinterpret_cast<const char*>(data + offset + 2), n};
}

}  // namespace

std::string Airport_Item_Text(std::string_view name, std::string_view icao) {
    std::string item;
    item.reserve(name.size() + icao.size() + 3);
    item.append(name).append(" (").append(icao).append(")");
    return item;
}

std::string_view AirportDb::Name(size_t i) const {
    if (starts_.empty()) return records_[i].Name;
    return Text_At(image_.Data(), starts_[i]);
}

std::string_view AirportDb::Icao(size_t i) const {
    if (starts_.empty()) return records_[i].Icao;
    // A record begins with its name; the ICAO code follows it.
    const std::string_view name = Name(i);
    return Text_At(image_.Data(), starts_[i] + 2 + name.size());
}

bool AirportDb::Item_Is(size_t i, std::string_view item) const {
    const std::string_view name = Name(i), icao = Icao(i);
    return item.size() == name.size() + icao.size() + 3 && item.substr(0, name.size()) == name &&
           item.substr(name.size(), 2) == " (" && item.substr(name.size() + 2, icao.size()) == icao &&
           item.back() == ')';
}

AirportRecord AirportDb::Record(size_t i) const {
    if (starts_.empty()) return records_[i];
    return Decode_Airport_At(image_.Data(), image_.Size(), starts_[i]);
}

std::vector<AirportRecord>& AirportDb::Records() {
    if (!starts_.empty()) {
        std::vector<AirportRecord> records;
        records.reserve(starts_.size());
        for (size_t i = 0; i < starts_.size(); ++i) records.push_back(Record(i));
        records_ = std::move(records);
        starts_ = {};
        image_ = FileImage();
    }
    return records_;
}

void AirportDb::Release() {
    records_ = std::vector<AirportRecord>(1);
    starts_ = {};
    image_ = FileImage();
}

void AirportDb::Hold_Image(FileImage image, std::vector<size_t> starts) {
    records_ = {};
    image_ = std::move(image);
    starts_ = std::move(starts);
}

}  // namespace tarmaq

#include "database/airport_db.h"

#include "database/database_files.h"

namespace tarmaq {

namespace {

// The text at p in an image found sound: a 16-bit byte count and the bytes.
std::string_view Text_At(const uint8_t* p) {
    const size_t n = size_t{p[0]} | (size_t{p[1]} << 8);
    return {reinterpret_cast<const char*>(p + 2), n};
}

}  // namespace

std::string Airport_Item_Text(std::string_view name, std::string_view icao) {
    std::string item;
    item.reserve(name.size() + icao.size() + 3);
    item.append(name).append(" (").append(icao).append(")");
    return item;
}

AirportDb::AirportDb(const AirportDb& other)
    : records_(other.records_), image_(other.image_), pieces_(other.pieces_), spare_(other.spare_) {
    slots_.reserve(other.slots_.size());
    if (image_.Data()) {
        slots_ = other.slots_;  // into the shared image
        return;
    }
    // The slots run through the pieces in order, then the spare; a slot's end
    // is the end of its piece.
    const auto piece_of = [](const AirportDb& db, size_t k) -> const std::vector<uint8_t>& {
        return k < db.pieces_.size() ? db.pieces_[k] : db.spare_;
    };
    size_t k = 0;
    for (const Slot& s : other.slots_) {
        while (k < pieces_.size() && s.End != piece_of(other, k).data() + piece_of(other, k).size()) ++k;
        const std::vector<uint8_t>& to = piece_of(*this, k);
        slots_.push_back({to.data() + (s.Begin - piece_of(other, k).data()), to.data() + to.size()});
    }
}

AirportDb& AirportDb::operator=(const AirportDb& other) {
    if (this != &other) *this = AirportDb(other);
    return *this;
}

std::string_view AirportDb::Name(size_t i) const {
    if (slots_.empty()) return records_[i].Name;
    return Text_At(slots_[i].Begin);
}

std::string_view AirportDb::Icao(size_t i) const {
    if (slots_.empty()) return records_[i].Icao;
    // A record begins with its name; the ICAO code follows it.
    return Text_At(slots_[i].Begin + 2 + Name(i).size());
}

bool AirportDb::Item_Is(size_t i, std::string_view item) const {
    const std::string_view name = Name(i), icao = Icao(i);
    return item.size() == name.size() + icao.size() + 3 && item.substr(0, name.size()) == name &&
           item.substr(name.size(), 2) == " (" && item.substr(name.size() + 2, icao.size()) == icao &&
           item.back() == ')';
}

AirportRecord AirportDb::Record(size_t i) const {
    if (slots_.empty()) return records_[i];
    const Slot& s = slots_[i];
    return Decode_Airport_At(s.Begin, static_cast<size_t>(s.End - s.Begin), 0);
}

std::vector<AirportRecord>& AirportDb::Records() {
    if (!slots_.empty()) {
        std::vector<AirportRecord> records;
        records.reserve(slots_.size());
        for (size_t i = 0; i < slots_.size(); ++i) records.push_back(Record(i));
        Release();
        records_ = std::move(records);
    }
    return records_;
}

void AirportDb::Release() {
    records_ = std::vector<AirportRecord>(1);
    image_ = FileImage();
    pieces_ = {};
    spare_ = {};
    slots_ = {};
}

void AirportDb::Hold_Image(FileImage image, const std::vector<size_t>& starts) {
    Release();
    records_ = {};
    image_ = std::move(image);
    const uint8_t* end = image_.Data() + image_.Size();
    slots_.reserve(starts.size());
    for (size_t s : starts) slots_.push_back({image_.Data() + s, end});
}

void AirportDb::To_Built_Image() {
    std::vector<uint8_t> bytes, spare;
    std::vector<size_t> starts, spare_start;
    if (slots_.empty()) {
        // The last record is the spare.
        Encode_Airports(records_, records_.size() - 1, bytes, starts);
        Encode_Airports(std::vector<AirportRecord>(records_.end() - 1, records_.end()), 1, spare, spare_start);
    } else {
        for (auto [data, size] : Image_Pieces()) bytes.insert(bytes.end(), data, data + size);
        const size_t last = static_cast<size_t>(slots_.back().Begin - slots_.front().Begin);
        for (const Slot& s : slots_) starts.push_back(static_cast<size_t>(s.Begin - slots_.front().Begin));
        starts.pop_back();
        spare.assign(bytes.begin() + static_cast<std::ptrdiff_t>(last), bytes.end());
        bytes.resize(last);
    }
    Release();
    records_ = {};
    spare_ = std::move(spare);
    Append_Encoded(std::move(bytes), starts);
}

void AirportDb::Append_Encoded(std::vector<uint8_t> bytes, const std::vector<size_t>& starts) {
    if (slots_.empty() && !records_.empty()) return To_Built_Image(), Append_Encoded(std::move(bytes), starts);
    if (image_.Data()) return To_Built_Image(), Append_Encoded(std::move(bytes), starts);
    // The spare element stays last. A piece's bytes stay where they are when
    // the list of pieces grows, so the slots keep pointing at them.
    if (!slots_.empty()) slots_.pop_back();
    if (!bytes.empty()) {
        pieces_.push_back(std::move(bytes));
        const std::vector<uint8_t>& piece = pieces_.back();
        for (size_t s : starts) slots_.push_back({piece.data() + s, piece.data() + piece.size()});
    }
    slots_.push_back({spare_.data(), spare_.data() + spare_.size()});
}

std::vector<std::pair<const uint8_t*, size_t>> AirportDb::Image_Pieces() const {
    std::vector<std::pair<const uint8_t*, size_t>> pieces;
    if (slots_.empty()) return pieces;
    if (image_.Data()) return {{image_.Data(), image_.Size()}};
    for (const std::vector<uint8_t>& p : pieces_) pieces.push_back({p.data(), p.size()});
    pieces.push_back({spare_.data(), spare_.size()});
    return pieces;
}

}  // namespace tarmaq

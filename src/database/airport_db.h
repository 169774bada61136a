// The airport database in memory (AirportDb): either records, or the image of
// all_fs_airports.dat, as a normal start reads it or a build makes it. An image
// is kept as the file has it; the names and ICAO codes the lists show are read
// from it in place, and a full record is decoded only when it is asked for (at
// a normal start, the two that GET AIRPORT copies).
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "io/file_io.h"
#include "model/airport_record.h"

namespace tarmaq {

// The list item text of an airport: Name (ICAO).
std::string Airport_Item_Text(std::string_view name, std::string_view icao);

class AirportDb {
public:
    // One empty element.
    AirportDb() : records_(1) {}
    // A copy holds bytes of its own: the pieces made in memory are copied and
    // its slots point into them. A file's image is read-only and shared.
    AirportDb(const AirportDb& other);
    AirportDb& operator=(const AirportDb& other);
    // A move takes the buffers themselves, so the slots stay where they point;
    // the database moved from is left empty.
    AirportDb(AirportDb&&) noexcept = default;
    AirportDb& operator=(AirportDb&&) noexcept = default;

    // Elements, with the spare.
    size_t size() const { return slots_.empty() ? records_.size() : slots_.size(); }
    std::string_view Name(size_t i) const;
    std::string_view Icao(size_t i) const;
    std::string Item_Text(size_t i) const { return Airport_Item_Text(Name(i), Icao(i)); }
    // Whether element i's item text is item, without building it.
    bool Item_Is(size_t i, std::string_view item) const;
    // A full copy of element i.
    AirportRecord Record(size_t i) const;

    // The records themselves, as the build's airport walk grows them; an image
    // is decoded whole into records first.
    std::vector<AirportRecord>& Records();
    // Back to one empty element, handing the memory back.
    void Release();
    // Holds a database file's image; starts: where each of its records begins,
    // every one of them already found sound.
    void Hold_Image(FileImage image, const std::vector<size_t>& starts);
    // Adds records before the spare element, as the database file holds them
    // (Encode_Airports); starts: where each begins in bytes. The database
    // becomes an image if it was not one.
    void Append_Encoded(std::vector<uint8_t> bytes, const std::vector<size_t>& starts);
    // The image's bytes in order, piece by piece; nothing while the database
    // holds records.
    std::vector<std::pair<const uint8_t*, size_t>> Image_Pieces() const;

private:
    // Where one record's bytes lie in the image.
    struct Slot {
        const uint8_t* Begin;
        const uint8_t* End;  // the end of the piece that holds it
    };
    void To_Built_Image();

    std::vector<AirportRecord> records_;
    // An image: the file's, or pieces made in memory followed by the spare.
    FileImage image_;
    std::vector<std::vector<uint8_t>> pieces_;
    std::vector<uint8_t> spare_;
    std::vector<Slot> slots_;  // empty unless an image is held
};

}  // namespace tarmaq

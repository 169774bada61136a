// The airport database in memory (AirportDb): either the records as a build
// makes them, or the image of all_fs_airports.dat as a normal start reads it.
// An image is read once and kept as it is; the names and ICAO codes the lists
// show are read from it in place, and a full record is decoded only when it is
// asked for (at a normal start, the two that GET AIRPORT copies).
#pragma once

#include <cstddef>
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

    // Elements, with the spare.
    size_t size() const { return starts_.empty() ? records_.size() : starts_.size(); }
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
    void Hold_Image(FileImage image, std::vector<size_t> starts);

private:
    std::vector<AirportRecord> records_;
    FileImage image_;
    std::vector<size_t> starts_;  // empty unless an image is held
};

}  // namespace tarmaq

// Where the taxi paths' labels go, kept from one frame to the next. The chart
// is redrawn from the same records every second, and a label's place along
// the ground depends only on its path's two ends: each place is found once and
// found again only when that path's ends change.
#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace tarmaq {

struct GroundPosition {
    double Latitude = 0;
    double Longitude = 0;
};

// The middle of the path from a to b along the ground, as the taxi layer
// places its label: half the distance in whole feet (halves to even) along
// the true course from a, rounded to 5 decimals.
GroundPosition Taxi_Label_Position(GroundPosition a, GroundPosition b);

class TaxiLabelMemo {
public:
    // Taxi_Label_Position(a, b) for the segment at index; the value kept for
    // that index serves only while its ends are bit for bit the same.
    GroundPosition Label_Position(size_t index, GroundPosition a, GroundPosition b) {
        const Ends ends{std::bit_cast<uint64_t>(a.Latitude), std::bit_cast<uint64_t>(a.Longitude),
                        std::bit_cast<uint64_t>(b.Latitude), std::bit_cast<uint64_t>(b.Longitude)};
        if (index < entries_.size() && entries_[index].Known && entries_[index].Key == ends)
            return entries_[index].Label;
        return Find(index, a, b, ends);
    }

private:
    struct Ends {
        uint64_t Bits[4] = {};
        bool operator==(const Ends&) const = default;
    };
    struct Entry {
        Ends Key;
        GroundPosition Label;
        bool Known = false;
    };
    GroundPosition Find(size_t index, GroundPosition a, GroundPosition b, const Ends& ends);
    std::vector<Entry> entries_;
};

}  // namespace tarmaq

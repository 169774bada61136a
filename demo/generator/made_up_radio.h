// The radio data the real-world source lacks, made up for the demo: tower,
// ground, clearance, approach, departure and centre frequencies and ILS
// localizers. Every value follows from the airport's ICAO code alone, so the
// demo is the same on every run.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace tarmaq::demo {

// FNV-1a: a hash that is the same on every machine and compiler.
uint32_t Stable_Hash(std::string_view text);

// A band of channels on a 25 kHz grid, in kHz.
struct Band {
    int32_t LowKhz;
    int32_t HighKhz;
};
inline constexpr Band kTowerBand{118000, 120975};
inline constexpr Band kGroundBand{121600, 121975};
inline constexpr Band kClearanceBand{127000, 128975};
inline constexpr Band kApproachBand{119000, 126975};
inline constexpr Band kAtisBand{126000, 128975};
inline constexpr Band kCentreBand{124000, 135975};

// The channel of the band that key hashes to, moved on to the next free one
// while it is in taken. Appends the result to taken.
int32_t Pick_Channel(const std::string& key, Band band, std::vector<int32_t>& taken);

// The 40 localizer channels, 108.10 to 111.95 MHz with an odd tenth, in kHz.
const std::vector<int32_t>& Localizer_Channels();
// The ILS localizers of one airport take consecutive channels from a start the
// ICAO code hashes to; index counts the airport's localizers from 0.
int32_t Localizer_Khz(const std::string& icao, int index);
// "I" + the ICAO code's second and third letters + A, B, C...: KSEA's first is
// ISEA, its second ISEB.
std::string Localizer_Ident(const std::string& icao, int index);

}  // namespace tarmaq::demo

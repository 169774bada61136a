#include "made_up_radio.h"

#include <algorithm>

namespace tarmaq::demo {

uint32_t Stable_Hash(std::string_view text) {
    uint32_t h = 2166136261u;
    for (unsigned char c : text) {
        h ^= c;
        h *= 16777619u;
    }
    return h;
}

int32_t Pick_Channel(const std::string& key, Band band, std::vector<int32_t>& taken) {
    constexpr int32_t kStep = 25;
    const int32_t channels = (band.HighKhz - band.LowKhz) / kStep + 1;
    int32_t index = static_cast<int32_t>(Stable_Hash(key) % static_cast<uint32_t>(channels));
    int32_t khz = band.LowKhz + index * kStep;
    for (int32_t tries = 0; tries < channels && std::find(taken.begin(), taken.end(), khz) != taken.end(); ++tries) {
        index = (index + 1) % channels;
        khz = band.LowKhz + index * kStep;
    }
    taken.push_back(khz);
    return khz;
}

const std::vector<int32_t>& Localizer_Channels() {
    static const std::vector<int32_t> channels = [] {
        std::vector<int32_t> c;
        for (int32_t mhz = 108; mhz <= 111; ++mhz)
            for (int32_t tenth = 1; tenth <= 9; tenth += 2)
                for (int32_t extra : {0, 50}) c.push_back(mhz * 1000 + tenth * 100 + extra);
        return c;
    }();
    return channels;
}

int32_t Localizer_Khz(const std::string& icao, int index) {
    const auto& channels = Localizer_Channels();
    const size_t start = Stable_Hash(icao + " ILS") % channels.size();
    return channels[(start + static_cast<size_t>(index)) % channels.size()];
}

std::string Localizer_Ident(const std::string& icao, int index) {
    std::string ident = "I";
    ident += icao.size() >= 3 ? icao.substr(1, 2) : icao;
    ident += static_cast<char>('A' + index % 26);
    return ident;
}

}  // namespace tarmaq::demo

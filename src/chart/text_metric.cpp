#include "chart/text_metric.h"

#include <cstdint>
#include <string_view>

namespace tarmaq {

namespace {

int32_t Character_Width(uint8_t c) {
    constexpr std::string_view kNarrow = "il.,;:'!|`";
    constexpr std::string_view kSlim = " fjrtI()[]-\"";
    constexpr std::string_view kWide = "mwMW@";
    if (kNarrow.find(static_cast<char>(c)) != std::string_view::npos) return 2;
    if (kSlim.find(static_cast<char>(c)) != std::string_view::npos) return 4;
    if (kWide.find(static_cast<char>(c)) != std::string_view::npos) return 9;
    if (c >= 'A' && c <= 'Z') return 7;
    return 6;
}

}  // namespace

TextSize Estimate_Text_Extent(const std::string& text) {
    int32_t width = 0;
    for (char c : text) width += Character_Width(static_cast<uint8_t>(c));
    return {width, kEstimatedTextHeight};
}

}  // namespace tarmaq

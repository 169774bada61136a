// A fixed estimate of text size in the chart's small sans-serif font (about
// 8 points at 96 dots per inch), for surfaces that have no font to measure.
#pragma once

#include <string>

#include "chart/canvas.h"

namespace tarmaq {

inline constexpr int32_t kEstimatedTextHeight = 13;
inline constexpr int32_t kEstimatedTextAscent = 11;
inline constexpr int32_t kEstimatedFontPx = 11;

TextSize Estimate_Text_Extent(const std::string& text);

}  // namespace tarmaq

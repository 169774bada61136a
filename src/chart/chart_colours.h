// The colours the chart is drawn in.
#pragma once

#include "chart/canvas.h"

namespace tarmaq {

inline constexpr Colour kChartGreen{0, 192, 0};
inline constexpr Colour kChartSilver{192, 192, 192};
inline constexpr Colour kChartBrown{128, 64, 64};
inline constexpr Colour kChartYellow{255, 255, 0};
inline constexpr Colour kChartBlack{0, 0, 0};
inline constexpr Colour kChartWhite{255, 255, 255};
inline constexpr Colour kClassBBlue{0, 0, 192};
inline constexpr Colour kClassCMagenta{255, 0, 255};

}  // namespace tarmaq

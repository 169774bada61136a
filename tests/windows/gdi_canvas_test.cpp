#include "win32/gdi_canvas.h"

#include <gtest/gtest.h>

#include <cstdint>

#include "chart/chart_colours.h"

namespace tarmaq::win32 {
namespace {

// A white 32-bit bitmap in a memory device context, its pixels readable.
class Surface {
public:
    static constexpr int kSize = 200;
    Surface() {
        dc_ = CreateCompatibleDC(nullptr);
        BITMAPINFO info{};
        info.bmiHeader.biSize = sizeof info.bmiHeader;
        info.bmiHeader.biWidth = kSize;
        info.bmiHeader.biHeight = -kSize;  // top-down rows
        info.bmiHeader.biPlanes = 1;
        info.bmiHeader.biBitCount = 32;
        info.bmiHeader.biCompression = BI_RGB;
        bitmap_ = CreateDIBSection(dc_, &info, DIB_RGB_COLORS, reinterpret_cast<void**>(&bits_), nullptr, 0);
        old_ = SelectObject(dc_, bitmap_);
        for (int i = 0; i < kSize * kSize; ++i) bits_[i] = 0x00FFFFFF;
    }
    ~Surface() {
        SelectObject(dc_, old_);
        DeleteObject(bitmap_);
        DeleteDC(dc_);
    }
    HDC Dc() const { return dc_; }
    Colour At(int x, int y) const {
        GdiFlush();
        const uint32_t p = bits_[y * kSize + x];
        return {static_cast<uint8_t>(p >> 16), static_cast<uint8_t>(p >> 8), static_cast<uint8_t>(p)};
    }

    bool Any(int left, int top, int right, int bottom, Colour colour) const {
        for (int y = top; y < bottom; ++y) {
            for (int x = left; x < right; ++x) {
                if (At(x, y) == colour) return true;
            }
        }
        return false;
    }

private:
    HDC dc_ = nullptr;
    HBITMAP bitmap_ = nullptr;
    HGDIOBJ old_ = nullptr;
    uint32_t* bits_ = nullptr;
};

TEST(GdiCanvas, DrawsWithThePenAndFillOfItsState) {
    Surface surface;
    ASSERT_NE(surface.Dc(), nullptr);
    {
        GdiCanvas canvas(surface.Dc(), Surface::kSize, Surface::kSize);
        canvas.Set_Pen_Colour(kChartGreen);
        canvas.Set_Pen_Width(2);
        canvas.Move_To({10, 20});
        canvas.Line_To({190, 20});
        canvas.Set_Pen_Colour(kChartBrown);
        canvas.Set_Fill_Colour(kChartBrown);
        canvas.Set_Fill_Style(FillStyle::Solid);
        canvas.Ellipse(40, 80, 80, 40);  // bottom above top, as the chart passes it
        canvas.Set_Pen_Colour(kClassCMagenta);
        canvas.Set_Pen_Width(1);
        canvas.Set_Fill_Style(FillStyle::Transparent);
        canvas.Ellipse(100, 40, 160, 100);
        canvas.Arc(20, 120, 80, 180, {80, 150}, {50, 120});  // the upper-right quarter
        canvas.Set_Pen_Colour(kChartBlack);
        canvas.Text_Out({100, 150}, "Zurich");
        const TextSize size = canvas.Text_Extent("Zurich");
        EXPECT_GT(size.Width, 10);
        EXPECT_GT(size.Height, 5);
    }
    EXPECT_EQ(surface.At(100, 20), kChartGreen);
    EXPECT_EQ(surface.At(60, 60), kChartBrown);                 // filled disc
    EXPECT_EQ(surface.At(130, 70), kChartWhite);                // transparent ellipse: inside untouched
    EXPECT_EQ(surface.At(100, 70), kClassCMagenta);             // its outline
    // The arc runs counterclockwise from the east radial to the north one:
    // its upper-right quarter is drawn, the lower-left one is not.
    EXPECT_TRUE(surface.Any(69, 127, 74, 132, kClassCMagenta));
    EXPECT_FALSE(surface.Any(26, 168, 31, 173, kClassCMagenta));
    EXPECT_TRUE(surface.Any(100, 150, 140, 165, kChartBlack));
}

}  // namespace
}  // namespace tarmaq::win32

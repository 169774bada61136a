#include "win32/gdi_objects.h"

namespace tarmaq::win32 {

namespace {

long g_held = 0;

template <class Handle>
Handle Counted(Handle h) {
    if (h) ++g_held;
    return h;
}

void Released(bool released) {
    if (released) --g_held;
}

}  // namespace

HPEN Make_Pen(int style, int width, COLORREF colour) { return Counted(CreatePen(style, width, colour)); }

HBRUSH Make_Solid_Brush(COLORREF colour) { return Counted(CreateSolidBrush(colour)); }

HFONT Make_Font(const LOGFONTA& font) { return Counted(CreateFontIndirectA(&font)); }

void Delete_Made(HGDIOBJ object) {
    if (object) Released(DeleteObject(object) != 0);
}

HDC Take_Dc(HWND window) { return Counted(GetDC(window)); }

void Give_Back_Dc(HWND window, HDC dc) {
    if (dc) Released(ReleaseDC(window, dc) != 0);
}

HDC Begin_Paint(HWND window, PAINTSTRUCT& paint) { return Counted(BeginPaint(window, &paint)); }

void End_Paint(HWND window, const PAINTSTRUCT& paint) {
    if (paint.hdc) Released(true);
    EndPaint(window, &paint);
}

HDC Make_Printer_Dc(const char* printer_name) {
    return Counted(CreateDCA("WINSPOOL", printer_name, nullptr, nullptr));
}

void Delete_Printer_Dc(HDC dc) {
    if (dc) Released(DeleteDC(dc) != 0);
}

long Gdi_Objects_Held() { return g_held; }

}  // namespace tarmaq::win32

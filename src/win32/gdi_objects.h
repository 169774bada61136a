// Every pen, brush and font the program makes and every device context it
// takes goes through these, which count the ones it holds. Windows' own
// counts (GetGuiResources) read 0 under Wine, so this count is how a leak
// shows there.
#pragma once

#include <windows.h>

namespace tarmaq::win32 {

HPEN Make_Pen(int style, int width, COLORREF colour);
HBRUSH Make_Solid_Brush(COLORREF colour);
HFONT Make_Font(const LOGFONTA& font);
// Deletes a pen, brush or font made above; null is ignored.
void Delete_Made(HGDIOBJ object);

// A window's device context (GetDC / ReleaseDC); null window: the screen's.
HDC Take_Dc(HWND window);
void Give_Back_Dc(HWND window, HDC dc);
HDC Begin_Paint(HWND window, PAINTSTRUCT& paint);
void End_Paint(HWND window, const PAINTSTRUCT& paint);
// A printer's device context (CreateDCA / DeleteDC).
HDC Make_Printer_Dc(const char* printer_name);
void Delete_Printer_Dc(HDC dc);

// Pens, brushes, fonts and device contexts held now.
long Gdi_Objects_Held();

}  // namespace tarmaq::win32

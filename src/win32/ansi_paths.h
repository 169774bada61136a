// The program's paths in the system's own ANSI code page, the one the A
// functions of the Windows API speak.
#pragma once

namespace tarmaq::win32 {

// Makes every file function of the core convert paths with the system's ANSI
// code page. Called once at start, before any file is touched.
void Use_System_Ansi_Code_Page();

}  // namespace tarmaq::win32

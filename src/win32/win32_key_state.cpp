#include "win32/win32_key_state.h"

#include <windows.h>

namespace tarmaq::win32 {

int16_t Win32KeyState::Get_Async_Key_State(int code) { return static_cast<int16_t>(GetAsyncKeyState(code)); }

}  // namespace tarmaq::win32

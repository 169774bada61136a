// The system's global key state for the key polling and the key capture.
#pragma once

#include "keys/key_polling.h"

namespace tarmaq::win32 {

class Win32KeyState : public KeyState {
public:
    // GetAsyncKeyState(code), bit for bit.
    int16_t Get_Async_Key_State(int code) override;
};

}  // namespace tarmaq::win32

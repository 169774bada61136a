// Every message box of the program has the title "Tarmaq Message" and one of
// three icons; the values are the Windows message box icon flags.
#pragma once

namespace tarmaq {

inline constexpr const char* kMessageTitle = "Tarmaq Message";

enum class MessageIcon : unsigned {
    Critical = 16,     // the printer failure and the fatal chart load error
    Exclamation = 48,  // recoverable warnings
    Information = 64,  // notices
};

}  // namespace tarmaq

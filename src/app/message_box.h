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

// The program's message boxes as a window that polls the keyboard sees them:
// a key pressed while a box is open, or the one that closed it, was meant for
// the box.
class MessageBoxWatch {
public:
    virtual ~MessageBoxWatch() = default;
    // Boxes open now.
    virtual int Open_Boxes() const = 0;
    // Boxes closed since the program started.
    virtual unsigned long Closed_Boxes() const = 0;
};

}  // namespace tarmaq

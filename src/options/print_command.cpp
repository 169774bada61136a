#include "options/print_command.h"

#include "options/chart_print.h"

namespace tarmaq {

void Print_Current_Chart(PrintCommandView& view) {
    view.Set_Chart_Timers(false);
    if (view.Print_Chart()) {
        view.Minimise_Window();
    } else {
        // The timers stay off under the message so no refresh runs behind it.
        view.Message_Box(kPrintFailedMessage, MessageIcon::Critical);
    }
    view.Set_Chart_Timers(true);
}

}  // namespace tarmaq

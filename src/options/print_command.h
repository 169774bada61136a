// "Print Current Chart" as the chart window runs it: both timers stop, the
// chart goes to the printer, a successful print minimises the window, a failed
// one shows the critical printer message, and both timers run again either way.
#pragma once

#include <string>

#include "app/message_box.h"
#include "chart/chart_timers.h"

namespace tarmaq {

class PrintCommandView : public ChartTimers {
public:
    // Prints the chart as the window shows it; false when the printer failed
    // (none at all, not ready, the job refused).
    virtual bool Print_Chart() = 0;
    // Window state 1; the window's resize handling runs as for the user's own.
    virtual void Minimise_Window() = 0;
    virtual void Message_Box(const std::string& text, MessageIcon icon) = 0;
};

void Print_Current_Chart(PrintCommandView& view);

}  // namespace tarmaq

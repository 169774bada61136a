#include "options/print_command.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace tarmaq {
namespace {

// Records every call in order; the print answers as told.
class FakePrintView : public PrintCommandView {
public:
    explicit FakePrintView(bool printer_works) : printer_works_(printer_works) {}
    void Set_Chart_Timers(bool enabled) override { events.push_back(enabled ? "timers on" : "timers off"); }
    bool Print_Chart() override {
        events.push_back("print");
        return printer_works_;
    }
    void Minimise_Window() override { events.push_back("minimise"); }
    void Message_Box(const std::string& text, MessageIcon icon) override {
        events.push_back("message " + std::to_string(static_cast<unsigned>(icon)) + " " + text);
    }
    std::vector<std::string> events;

private:
    bool printer_works_;
};

TEST(PrintCommand, StopsTheTimersPrintsAndMinimisesOrTellsOfTheFailure) {
    const struct {
        bool printer_works;
        std::vector<std::string> events;
    } cases[] = {
        {true, {"timers off", "print", "minimise", "timers on"}},
        {false,
         {"timers off", "print", "message 16 Error - Maybe the printer is not ready or propertly connected.",
          "timers on"}},
    };
    for (const auto& c : cases) {
        FakePrintView view(c.printer_works);
        Print_Current_Chart(view);
        EXPECT_EQ(view.events, c.events) << "printer works: " << c.printer_works;
    }
}

}  // namespace
}  // namespace tarmaq

#include "options/print_command.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "testing/fake_message_loop.h"

namespace tarmaq {
namespace {

// Records every call in order; the print answers as told. The chart's
// timers run on the window thread's loop, where the message box stays open.
class FakePrintView : public PrintCommandView {
public:
    explicit FakePrintView(bool printer_works) : printer_works_(printer_works) {
        loop.On_Tick("Chart_Refresher", [this] { events.push_back("refresh tick"); });
        loop.On_Tick("KeyPress_Checker", [this] { events.push_back("key tick"); });
    }
    void Set_Chart_Timers(bool enabled) override {
        events.push_back(enabled ? "timers on" : "timers off");
        loop.Set_Timer("Chart_Refresher", enabled, 1000);
        loop.Set_Timer("KeyPress_Checker", enabled, 1);
    }
    bool Print_Chart() override {
        events.push_back("print");
        return printer_works_;
    }
    void Minimise_Window() override { events.push_back("minimise"); }
    void Message_Box(const std::string& text, MessageIcon icon) override {
        events.push_back("message " + std::to_string(static_cast<unsigned>(icon)) + " " + text);
        loop.Message_Box(text);
    }
    std::vector<std::string> events;
    testing::FakeMessageLoop loop;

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
        view.Set_Chart_Timers(true);
        view.events.clear();
        Print_Current_Chart(view);
        EXPECT_EQ(view.events, c.events) << "printer works: " << c.printer_works;
    }
}

}  // namespace
}  // namespace tarmaq

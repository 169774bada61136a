#include "testing/fake_chart_screen.h"

#include <stdexcept>

namespace tarmaq::testing {

bool FakeChartScreen::Draw(const std::function<void(Canvas&)>& paint) {
    if (DrawFails) throw std::runtime_error("drawing failed");
    RecordingCanvas canvas(Size.Width, Size.Height);
    paint(canvas);
    LastTexts = canvas.Texts();
    LastCalls = canvas.Calls();
    Log.push_back(Visible ? "draw" : "draw hidden");
    return Visible;
}

void FakeChartScreen::Set_Label(ChartLabel label, const std::string& text) {
    if (LabelFails) throw std::runtime_error("no label");
    Labels[static_cast<int>(label)] = text;
    Log.push_back("label " + text);
}

void FakeChartScreen::Set_Pause_Label(const std::string& text, bool opaque) {
    PauseLabel = text;
    PauseOpaque = opaque;
    Log.push_back("pause label '" + text + "'" + (opaque ? " opaque" : " transparent"));
}

void FakeChartScreen::Set_Caption(const std::string& text) {
    Caption = text;
    Log.push_back("caption " + text);
}

// Kept apart from the log, so that the seed's sequences read as they did.
void FakeChartScreen::Set_Menu_Check(ChartMenuId item, bool checked) { MenuChecks[item] = checked; }

void FakeChartScreen::Set_Topmost() {
    if (TopmostFails) throw std::runtime_error("no topmost");
    Log.push_back("topmost");
}

void FakeChartScreen::Message_Box(const std::string& text, MessageIcon icon) {
    Log.push_back("message " + std::to_string(static_cast<unsigned>(icon)) + " " + text);
    if (Loop) Loop->Message_Box(text);
    if (MessageFails) throw std::runtime_error("no message box");
}

void FakeChartScreen::Set_Timer(ChartTimer timer, bool enabled, unsigned interval_ms) {
    const std::string name = timer == ChartTimer::Chart_Refresher ? "Chart_Refresher" : "KeyPress_Checker";
    Log.push_back(name + (enabled ? " on " + std::to_string(interval_ms) : " off"));
    if (Loop) Loop->Set_Timer(name, enabled, interval_ms);
}

}  // namespace tarmaq::testing

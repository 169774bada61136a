// The chart window's screen for tests: a log of what happened to it, in
// order, with the labels, caption and the texts of the last drawing kept. Its
// timers are "Chart_Refresher" and "KeyPress_Checker" of the loop.
#pragma once

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "chart/chart_window.h"
#include "chart/recording_canvas.h"
#include "testing/fake_message_loop.h"

namespace tarmaq::testing {

class FakeChartScreen : public ChartWindowView {
public:
    std::vector<std::string>& Log;
    SurfaceSize Size{800, 600};
    bool Visible = true;
    // When set, the drawing, the topmost step, the labels or the message box
    // fail with a run-time error.
    bool DrawFails = false, TopmostFails = false, LabelFails = false, MessageFails = false;
    // The texts and the calls of the last drawing.
    std::vector<std::string> LastTexts;
    std::vector<CanvasCall> LastCalls;
    // The window thread's loop: the timers are set there, and a message box
    // runs it until answered. Without one a box returns at once.
    FakeMessageLoop* Loop = nullptr;
    std::string Caption, Labels[3], PauseLabel = "PAUSED REFRESHING";
    bool PauseOpaque = true;
    // The checks of the checkable menu items as last shown.
    std::map<ChartMenuId, bool> MenuChecks;
    // What the fake window's controls cover.
    std::vector<ChartArea> Covered;

    explicit FakeChartScreen(std::vector<std::string>& log) : Log(log) {}

    void Clear() override { Log.push_back("clear"); }
    bool Draw(const std::function<void(Canvas&)>& paint) override;
    SurfaceSize Surface_Size() override { return Size; }
    void Set_Label(ChartLabel label, const std::string& text) override;
    void Set_Pause_Label(const std::string& text, bool opaque) override;
    void Set_Caption(const std::string& text) override;
    void Set_Menu_Check(ChartMenuId item, bool checked) override;
    std::vector<ChartArea> Covered_Areas() override { return Covered; }
    void Set_Topmost() override;
    void Message_Box(const std::string& text, MessageIcon icon) override;
    void Set_Timer(ChartTimer timer, bool enabled, unsigned interval_ms) override;
    void Unload_Window() override { Log.push_back("unload window"); }
    void Show_Selection_Window() override { Log.push_back("show Form3"); }
    void End_Program() override { Log.push_back("end program"); }
};

}  // namespace tarmaq::testing

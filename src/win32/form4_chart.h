// The chart window Form4: a topmost white window with the chart drawn in GDI,
// three labels, the pause label, the "+", "C" and "-" buttons and the menu bar.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "chart/chart_window.h"
#include "options/print_command.h"
#include "simlink/simulator_link.h"
#include "win32/chart_printer.h"
#include "win32/fsuipc_transport.h"
#include "win32/window_base.h"

namespace tarmaq::win32 {

// For the Windows tests' long runs: a chart window told this message runs
// wParam ticks of Chart_Refresher at once (at most 65535), each as the timer
// would run it, stopping when the timer is off. The answer holds the ticks
// run in its low word and Gdi_Objects_Held() in its high word. A user's chart
// does exactly this once a second.
UINT Refresh_Ticks_Message();

class Form4 : public Window, public ChartTimers, private ChartWindowView {
public:
    enum : int { kLabel1 = 451, kLabel2, kLabel3, kLabel4, kCommand2, kCommand3, kCommand4 };
    enum : UINT_PTR { kChartRefresherTimer = 41, kKeyPressCheckerTimer = 42 };
    static constexpr const char* kDesignCaption = "Current Airport's Chart";
    // The chart surface (the client area) a new window opens with.
    static constexpr int kClientWidth = 800, kClientHeight = 600;

    Form4(AppState& app, std::function<void()> show_selection, std::function<void()> end_program);
    // Creates the window, runs the load and shows it.
    bool Show();
    // Runs on every new controller before its load: where the windows and
    // loops made elsewhere (printing, keys, options, about, the refresh tick)
    // attach their handlers.
    void Set_Controller_Setup(std::function<void(ChartWindow&)> setup) { setup_ = std::move(setup); }
    ChartWindow* Controller() { return controller_.get(); }
    // The timers of the chart window open now, for the windows opened from
    // its menus, which outlive any one chart window, and for printing. They
    // are switched on only while held() is false.
    void Set_Chart_Timers(bool enabled) override;
    void Set_Timers_Held(std::function<bool()> held) { timers_held_ = std::move(held); }

private:
    // "Print Current Chart": the chart as the window shows it on the default
    // printer.
    class Printing final : public PrintCommandView {
    public:
        explicit Printing(Form4& form) : form_(form) {}
        // A print holds the chart from stopping its timers to starting them.
        void Set_Chart_Timers(bool enabled) override {
            running_ = !enabled;
            form_.Set_Chart_Timers(enabled);
        }
        bool Running() const { return running_; }
        bool Print_Chart() override;
        void Minimise_Window() override;
        void Message_Box(const std::string& text, MessageIcon icon) override;

    private:
        Form4& form_;
        bool running_ = false;
    };

    LRESULT Handle_Message(UINT msg, WPARAM wp, LPARAM lp) override;
    LRESULT Run_Refresh_Ticks(unsigned count);
    HMENU Build_Menu() const;
    void Create_Controls();
    LRESULT Label_Colours(HWND label, HDC dc);
    // The windows opened from this one (and theirs) above it again, in the
    // order they are owned.
    void Raise_Owned_Windows(HWND owner);

    void Clear() override;
    bool Draw(const std::function<void(Canvas&)>& paint) override;
    SurfaceSize Surface_Size() override;
    void Set_Label(ChartLabel label, const std::string& text) override;
    void Set_Pause_Label(const std::string& text, bool opaque) override;
    void Set_Caption(const std::string& text) override;
    void Set_Menu_Check(ChartMenuId item, bool checked) override;
    std::vector<ChartArea> Covered_Areas() override;
    void Set_Topmost() override;
    void Message_Box(const std::string& text, MessageIcon icon) override;
    void Set_Timer(ChartTimer timer, bool enabled, unsigned interval_ms) override;
    void Unload_Window() override;
    void Show_Selection_Window() override;
    void End_Program() override;

    AppState& app_;
    std::function<void()> show_selection_, end_program_;
    std::function<void(ChartWindow&)> setup_;
    std::function<bool()> timers_held_;
    FsuipcTransport transport_;
    SimulatorLink link_{transport_};
    std::unique_ptr<ChartWindow> controller_;
    // The controller of the window before, kept while a call into it may still
    // be on the stack.
    std::unique_ptr<ChartWindow> previous_;
    Printing printing_{*this};
    // The page as the window's load found it. A print measures it again, so
    // a printer connected later is used.
    PrinterPage print_page_;
    bool shown_ = false;
    bool pause_label_opaque_ = false;
};

}  // namespace tarmaq::win32

// Behaviour of the chart window Form4: its load, the view with zoom and
// recentring, the shared redraw sequence, the two timers, resizing, switching
// between the departure and destination charts and the menu bar. The Windows
// form and the command line drive this class through a ChartWindowView.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "app/message_box.h"
#include "chart/canvas.h"
#include "chart/chart_link.h"
#include "chart/chart_menu.h"
#include "chart/chart_switch.h"
#include "chart/chart_timers.h"
#include "chart/chart_view.h"
#include "chart/taxi_label_memo.h"
#include "extras/label_placer.h"
#include "extras/taxi_route_drawing.h"

namespace tarmaq {

struct AppState;

enum class ChartTimer { Chart_Refresher, KeyPress_Checker };
inline constexpr unsigned kChartRefresherMs = 1000;
inline constexpr unsigned kKeyPressCheckerMs = 1;

// Label1 altimeter, Label2 active runway, Label3 zoom rate.
enum class ChartLabel { Altimeter, ActiveRunway, ZoomRate };
enum class ChartWindowState { Normal, Minimised, Maximised };
enum class MouseButton { Left = 1, Right = 2, Middle = 4 };

struct SurfaceSize {
    int32_t Width = 0;
    int32_t Height = 0;
};

class ChartWindowView {
public:
    virtual ~ChartWindowView() = default;
    // Wipes the chart surface to the window's white.
    virtual void Clear() = 0;
    // Runs paint on a canvas over the chart surface. False when nothing
    // reached the screen (the window is hidden or minimised).
    virtual bool Draw(const std::function<void(Canvas&)>& paint) = 0;
    // The chart surface in pixels.
    virtual SurfaceSize Surface_Size() = 0;
    // The label's text, repainted at once.
    virtual void Set_Label(ChartLabel label, const std::string& text) = 0;
    // Label4, the pause label: opaque on its own background, or transparent
    // over the chart.
    virtual void Set_Pause_Label(const std::string& text, bool opaque) = 0;
    virtual void Set_Caption(const std::string& text) = 0;
    // A checkable menu item (an Extras item) shown checked or not.
    virtual void Set_Menu_Check(ChartMenuId item, bool checked) = 0;
    // What stands over the chart surface (the window's labels and buttons),
    // in its pixels: decluttered texts keep out of it.
    virtual std::vector<ChartArea> Covered_Areas() { return {}; }
    // Above every other window, position and size unchanged.
    virtual void Set_Topmost() = 0;
    virtual void Message_Box(const std::string& text, MessageIcon icon) = 0;
    virtual void Set_Timer(ChartTimer timer, bool enabled, unsigned interval_ms) = 0;
    // Takes the window away; the controller has already run Form_Unload.
    virtual void Unload_Window() = 0;
    // A new airport selection window, which loads the database again.
    virtual void Show_Selection_Window() = 0;
    virtual void End_Program() = 0;
};

inline constexpr const char* kNoSimulatorMessage =
    "This program couldn't connect to the FS2002. Anyway this program will still display the currently airport's "
    "chart.";
inline constexpr const char* kPausedRefreshingText = "PAUSED REFRESHING";
inline constexpr const char* kChartLoadErrorMessage =
    "Your Microsoft Windows Version doesn't support the current API used by this program. The program will "
    "shutdown.";

class ChartWindow : public ChartTimers {
public:
    ChartWindow(AppState& app, ChartWindowView& view, ChartLink& link);

    // Opens on the departure airport: copies, active runway, caption, the
    // simulator link, the whole world centred on the airport and drawn once,
    // eight steps in, every display flag on and Chart_Refresher running. Any
    // error from the link step on shows the fatal message and ends the program.
    void Form_Load();
    void Form_Resize(ChartWindowState state);
    // x and y are pixels of the chart surface; they become degrees of the view.
    void Form_MouseDown(MouseButton button, int32_t x, int32_t y);
    void Command2_Click();  // "+"
    void Command3_Click();  // "C"
    void Command4_Click();  // "-"
    // Moves the view's centre to the point, same size, and redraws with both
    // timers off meanwhile; both are on afterwards whatever they were before.
    void Center_Airport(double longitude, double latitude);

    void Chart_Refresher_Timer();
    void KeyPress_Checker_Timer();

    // An Extras item switches first (kept in tmq_extras.cfg, its check
    // shown), then its handler runs.
    void Menu_Click(ChartMenuId item);
    // Whether a checkable Extras item is on.
    bool Extras_On(ChartMenuId item) const;
    void load_airpts_lst_Click();
    void dp_airpt_chrt_Click();
    void dst_airpt_chrt_Click();
    void show_all_cfreq_Click();
    // "Pause/Resume Current Chart's Refreshing" and the pause key: switches
    // Chart_Refresher alone, so the keys keep working while it is paused.
    // Paused, the red label shows on its own background; resumed, it is empty
    // and transparent. However else the refresh starts again (a window over
    // the chart closing, a restore), the label is emptied too: it never says
    // paused while the chart refreshes.
    void p_r_refresh_Click();

    // The window has become visible: the chart is drawn at once where the view
    // is, so it never shows white until the first refresh tick.
    void Form_Shown();
    // Any unloading of the window: closes the simulator link. Runs once.
    void Form_Unload();
    // The window's close box: the window goes and the program ends with it.
    void Form_Close();

    // Paints the picture the surface holds (the last drawing since the last
    // clear, as it was drawn), for a window that was uncovered.
    void Paint(Canvas& canvas);
    // Clears the surface and draws the chart and the aircraft where the view
    // is: the refresh tick's redraw in place.
    void Clear_And_Draw();
    // The refresh tick without a simulator: topmost again, then the redraw in
    // place. What Chart_Refresher runs until a tick is given.
    void Refresh_Without_Link();

    // Both timers together, for the windows opened from the menus. Nothing
    // happens once the window has unloaded: a window that is gone has no
    // timers, also when a window opened from it closes later. They are never
    // switched on while held.
    void Set_Chart_Timers(bool enabled) override;
    // Whether a window opened from this one (options, key assignments, the
    // key capture, about) is open or a print runs. While held, no menu
    // command acts and nothing switches the timers on: not the redraws, not
    // Pause/Resume, not a resize.
    void Set_Timers_Held(std::function<bool()> held) { held_ = std::move(held); }
    // The link is closed and SimConnected cleared.
    void Close_Link();
    // A message box shown from a tick. Its modal loop would run this window's
    // ticks again, so both timers are off under it and as they were after it
    // (a window minimised meanwhile keeps its refresh off; a window that went
    // meanwhile has none).
    void Tick_Message_Box(const std::string& text, MessageIcon icon);

    // What Chart_Refresher and KeyPress_Checker run on each tick.
    void Set_Refresh_Tick(std::function<void()> tick) { refresh_tick_ = std::move(tick); }
    void Set_Key_Poll(std::function<void()> poll) { key_poll_ = std::move(poll); }
    // The menu items handled by other windows (print, keys, options, about)
    // and the Extras. Without a handler an item does nothing.
    void Set_Menu_Handler(ChartMenuId item, std::function<void()> handler);
    // Runs when the load has set every display option back to on, for a
    // window that shows them.
    void Set_Display_Reset(std::function<void()> reset) { display_reset_ = std::move(reset); }
    // The load's last step, under its error trap: the printer's preparation.
    void Set_Printer_Preparation(std::function<void()> prepare) { prepare_printer_ = std::move(prepare); }

    // The taxi route drawn on the chart, redrawn at once; it stays through
    // zooming, recentring and refreshing and goes when the chart switches
    // airport.
    void Set_Route(ChartRoute route);
    void Clear_Route();
    // Where the route's line of text goes on this window's surface: below
    // its labels and buttons, which the screen's DPI sizes.
    void Set_Route_Line_Place(PixelPoint at) { route_line_at_ = at; }
    const ChartRoute* Route() const { return route_ ? &*route_ : nullptr; }

    const ChartView& View() const { return view_state_; }
    bool Sim_Connected() const { return sim_connected_; }
    bool Timer_Enabled(ChartTimer timer) const;
    ChartWindowView& Screen() { return view_; }
    ChartLink& Link() { return link_; }

private:
    // The drawing on the surface: the view and the aircraft as they were drawn.
    struct Picture {
        ChartView View;
        bool SimConnected = false;
        double PlaneLat = 0, PlaneLon = 0;
        int16_t PlaneHeading = 0;
        // Drawn with "Declutter Labels" on.
        bool Declutter = false;
    };

    void Set_Timer(ChartTimer timer, bool enabled);
    bool Held() const { return held_ && held_(); }
    void Clear();
    void Draw();
    void Draw_Picture(Canvas& canvas, const Picture& picture);
    void Measure_Surface();
    void Zoom_Step(bool in);
    void Zoom_Click(bool in);
    void Switch_To(ChartChoice choice);
    void Show_Texts(const ChartTexts& texts);
    void Switch_Extras_Item(const ChartMenuEntry& entry);
    void Redraw_Now();
    void Center_On_Chart_Airport();

    AppState& app_;
    ChartWindowView& view_;
    ChartLink& link_;
    ChartView view_state_;
    bool sim_connected_ = false;
    bool refresher_on_ = false, key_checker_on_ = false;
    bool loaded_ = false, unloaded_ = false, minimised_ = false;
    // The pause label reads "PAUSED REFRESHING".
    bool pause_shown_ = false;
    std::optional<Picture> picture_;
    TaxiLabelMemo taxi_labels_;
    // "Declutter Labels": the places of the chart's texts, kept while the
    // chart hands over the same texts, and the frame they are collected in.
    DeclutterPlacer declutter_;
    LabelFrame label_frame_;
    std::optional<ChartRoute> route_;
    PixelPoint route_line_at_ = kRouteLineAt;
    std::function<void()> refresh_tick_, key_poll_, prepare_printer_, display_reset_;
    std::function<bool()> held_;
    std::map<ChartMenuId, std::function<void()>> menu_handlers_;
};

}  // namespace tarmaq

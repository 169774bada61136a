#include "chart/chart_window.h"

#include "app/app_state.h"
#include "chart/chart_drawing.h"
#include "chart/plane_marker.h"
#include "extras/extras_settings.h"
#include "io/file_io.h"
#include "options/frequencies_text.h"

namespace tarmaq {

ChartWindow::ChartWindow(AppState& app, ChartWindowView& view, ChartLink& link)
    : app_(app), view_(view), link_(link) {}

bool ChartWindow::Timer_Enabled(ChartTimer timer) const {
    return timer == ChartTimer::Chart_Refresher ? refresher_on_ : key_checker_on_;
}

// The form is told only of changes, so a timer already running keeps its
// countdown.
void ChartWindow::Set_Timer(ChartTimer timer, bool enabled) {
    bool& on = timer == ChartTimer::Chart_Refresher ? refresher_on_ : key_checker_on_;
    if (on == enabled) return;
    on = enabled;
    view_.Set_Timer(timer, enabled, timer == ChartTimer::Chart_Refresher ? kChartRefresherMs : kKeyPressCheckerMs);
    if (timer == ChartTimer::Chart_Refresher && enabled && pause_shown_) {
        pause_shown_ = false;
        view_.Set_Pause_Label("", false);
    }
}

void ChartWindow::Set_Chart_Timers(bool enabled) {
    if (unloaded_) return;
    if (enabled && Held()) return;
    Set_Timer(ChartTimer::Chart_Refresher, enabled);
    Set_Timer(ChartTimer::KeyPress_Checker, enabled);
}

void ChartWindow::Set_Menu_Handler(ChartMenuId item, std::function<void()> handler) {
    menu_handlers_[item] = std::move(handler);
}

// Nothing is drawn once the window has gone, also by a load or a tick whose
// message box outlived it.
void ChartWindow::Clear() {
    if (unloaded_) return;
    view_.Clear();
    picture_.reset();
}

void ChartWindow::Draw_Picture(Canvas& canvas, const Picture& picture) {
    LabelFrame* labels = nullptr;
    if (picture.Declutter) {
        labels = &label_frame_;
        labels->Placer = &declutter_;
        labels->Covered = view_.Covered_Areas();
        labels->HasAircraft = Your_Plane_Text(picture.View, picture.SimConnected, picture.PlaneLat,
                                              picture.PlaneLon, labels->Aircraft);
    }
    Draw_Chart(canvas, picture.View, app_.ChartAirport, app_.ChartAirspaces, app_.Display, app_.MagvarGrid,
               &taxi_labels_, Route(), labels);
    Draw_Your_Plane(canvas, picture.View, picture.SimConnected, picture.PlaneLat, picture.PlaneLon,
                    picture.PlaneHeading, labels && labels->HasAircraft ? &labels->AircraftPlace : nullptr);
}

void ChartWindow::Draw() {
    if (unloaded_) return;
    const Picture picture{view_state_, sim_connected_, app_.PlaneLat, app_.PlaneLon, app_.PlaneHeading,
                          Extras_On(ChartMenuId::ex_declutter)};
    // A drawing made while the window is hidden is lost, as on the screen.
    if (view_.Draw([&](Canvas& canvas) { Draw_Picture(canvas, picture); })) picture_ = picture;
}

void ChartWindow::Paint(Canvas& canvas) {
    if (picture_) Draw_Picture(canvas, *picture_);
}

void ChartWindow::Clear_And_Draw() {
    Clear();
    Draw();
}

void ChartWindow::Set_Route(ChartRoute route) {
    route_ = std::move(route);
    route_->LineAt = route_line_at_;
    Clear_And_Draw();
}

void ChartWindow::Clear_Route() {
    if (!route_) return;
    route_.reset();
    Clear_And_Draw();
}

void ChartWindow::Refresh_Without_Link() {
    view_.Set_Topmost();
    Clear_And_Draw();
}

void ChartWindow::Measure_Surface() {
    const SurfaceSize size = view_.Surface_Size();
    view_state_.ChartWidthPx = size.Width;
    view_state_.ChartHeightPx = size.Height;
}

void ChartWindow::Zoom_Step(bool in) {
    if (in ? Zoom_In(view_state_) : Zoom_Out(view_state_))
        view_.Set_Label(ChartLabel::ZoomRate, Zoom_Rate_Text(view_state_.ZoomLevel));
}

void ChartWindow::Center_Airport(double longitude, double latitude) {
    Set_Chart_Timers(false);
    Clear();
    Center_View(view_state_, longitude, latitude);
    Draw();
    Set_Chart_Timers(true);
}

void ChartWindow::Center_On_Chart_Airport() {
    Center_Airport(app_.ChartAirport.Longitude, app_.ChartAirport.Latitude);
}

void ChartWindow::Show_Texts(const ChartTexts& texts) {
    view_.Set_Label(ChartLabel::ActiveRunway, texts.ActiveRunway);
    view_.Set_Caption(texts.Caption);
}

void ChartWindow::Form_Load() {
    loaded_ = true;
    for (const ChartMenuEntry& entry : kChartMenuBar)
        if (entry.ExtrasName) view_.Set_Menu_Check(entry.Id, app_.Extras.Is_On(entry.ExtrasName));
    Show_Texts(Show_Chart_Of(app_, ChartChoice::Departure));
    Place_Taxi_Labels(app_.ChartAirport, taxi_labels_);
    sim_connected_ = false;
    try {
        view_.Set_Topmost();
        link_.Link_Initialize();
        sim_connected_ = link_.Link_Open();
        if (!sim_connected_) {
            view_.Message_Box(kNoSimulatorMessage, MessageIcon::Exclamation);
            Close_Link();
            // Closed while the message showed: there is nothing left to load.
            if (unloaded_) return;
        }
        Clear();
        Measure_Surface();
        World_View(view_state_);
        Center_View(view_state_, app_.ChartAirport.Longitude, app_.ChartAirport.Latitude);
        Center_On_Chart_Airport();
        // The first refresh tick draws the opening level.
        for (int16_t level = kMinZoomLevel; level < kStartZoomLevel; ++level) Zoom_Step(true);
        app_.Display = DisplayOptions{};
        if (display_reset_) display_reset_();
        if (!Held()) Set_Timer(ChartTimer::Chart_Refresher, true);
        view_.Set_Pause_Label("", false);
        if (prepare_printer_) prepare_printer_();
    } catch (...) {
        // No tick may run behind the message box of a program that ends.
        Set_Chart_Timers(false);
        view_.Message_Box(kChartLoadErrorMessage, MessageIcon::Critical);
        view_.End_Program();
    }
}

void ChartWindow::Form_Resize(ChartWindowState state) {
    if (!loaded_ || unloaded_) return;
    minimised_ = state == ChartWindowState::Minimised;
    Set_Timer(ChartTimer::Chart_Refresher, false);
    // Minimised, the refresh stays off until the window is restored. A
    // maximised window (which only a program can make, there is no button)
    // goes on like a normal one.
    if (state == ChartWindowState::Minimised) return;
    Measure_Surface();
    // Restored under a window opened from this one, the chart waits for it.
    if (!Held()) Set_Timer(ChartTimer::Chart_Refresher, true);
}

void ChartWindow::Form_MouseDown(MouseButton button, int32_t x, int32_t y) {
    if (!refresher_on_ || button != MouseButton::Left) return;
    if (view_state_.ChartWidthPx <= 0 || view_state_.ChartHeightPx <= 0) return;
    double longitude = 0, latitude = 0;
    Screen_To_Degrees(view_state_, x, y, longitude, latitude);
    Center_Airport(longitude, latitude);
}

// The clear and the redraw happen even when the step does nothing at a limit.
void ChartWindow::Zoom_Click(bool in) {
    if (!refresher_on_) return;
    Set_Chart_Timers(false);
    Clear();
    Zoom_Step(in);
    Draw();
    Set_Chart_Timers(true);
}

void ChartWindow::Command2_Click() { Zoom_Click(true); }
void ChartWindow::Command4_Click() { Zoom_Click(false); }

void ChartWindow::Command3_Click() {
    if (refresher_on_) Center_On_Chart_Airport();
}

void ChartWindow::Chart_Refresher_Timer() {
    if (!refresher_on_) return;
    if (refresh_tick_) refresh_tick_();
    else Refresh_Without_Link();
}

void ChartWindow::KeyPress_Checker_Timer() {
    if (key_checker_on_ && key_poll_) key_poll_();
}

void ChartWindow::Switch_To(ChartChoice choice) {
    if (!refresher_on_) return;
    Set_Chart_Timers(false);
    Show_Texts(Switch_Chart(app_, app_.Display, choice));
    Place_Taxi_Labels(app_.ChartAirport, taxi_labels_);
    route_.reset();
    Clear();
    Measure_Surface();
    Center_On_Chart_Airport();
    Set_Chart_Timers(true);
}

void ChartWindow::dp_airpt_chrt_Click() { Switch_To(ChartChoice::Departure); }
void ChartWindow::dst_airpt_chrt_Click() { Switch_To(ChartChoice::Destination); }

void ChartWindow::Tick_Message_Box(const std::string& text, MessageIcon icon) {
    const bool refresher = refresher_on_, key_checker = key_checker_on_;
    const auto restore = [&] {
        if (unloaded_) return;
        // A window minimised meanwhile refreshes again only when restored.
        Set_Timer(ChartTimer::Chart_Refresher, refresher && !minimised_ && !Held());
        Set_Timer(ChartTimer::KeyPress_Checker, key_checker && !Held());
    };
    Set_Chart_Timers(false);
    try {
        view_.Message_Box(text, icon);
    } catch (...) {
        restore();
        throw;
    }
    restore();
}

void ChartWindow::show_all_cfreq_Click() {
    view_.Message_Box(Frequencies_Text(app_.ChartAirport), MessageIcon::Information);
}

void ChartWindow::p_r_refresh_Click() {
    if (!loaded_ || unloaded_ || Held()) return;
    const bool pause = refresher_on_;
    // The resume sets the label itself.
    pause_shown_ = false;
    Set_Timer(ChartTimer::Chart_Refresher, !pause);
    view_.Set_Pause_Label(pause ? kPausedRefreshingText : "", pause);
    pause_shown_ = pause;
}

void ChartWindow::load_airpts_lst_Click() {
    Set_Chart_Timers(false);
    Form_Unload();
    view_.Unload_Window();
    view_.Show_Selection_Window();
}

void ChartWindow::Close_Link() {
    link_.Link_Close();
    sim_connected_ = false;
}

void ChartWindow::Form_Shown() {
    if (!loaded_ || unloaded_ || minimised_) return;
    Clear_And_Draw();
}

void ChartWindow::Form_Unload() {
    if (!loaded_ || unloaded_) return;
    unloaded_ = true;
    Close_Link();
    // A window that is gone has no timers.
    Set_Timer(ChartTimer::Chart_Refresher, false);
    Set_Timer(ChartTimer::KeyPress_Checker, false);
}

void ChartWindow::Form_Close() {
    Form_Unload();
    view_.Unload_Window();
    view_.End_Program();
}

bool ChartWindow::Extras_On(ChartMenuId item) const {
    const ChartMenuEntry* entry = Chart_Menu_Entry(item);
    return entry && entry->ExtrasName && app_.Extras.Is_On(entry->ExtrasName);
}

// The choice holds for this run even when the file cannot keep it.
void ChartWindow::Switch_Extras_Item(const ChartMenuEntry& entry) {
    const bool on = !app_.Extras.Is_On(entry.ExtrasName);
    app_.Extras.Set(entry.ExtrasName, on);
    view_.Set_Menu_Check(entry.Id, on);
    if (!Save_Extras(app_.AppFolder, app_.Extras))
        Tick_Message_Box("The Extras could not be written to " + Join_Path(app_.AppFolder, kExtrasFileName) +
                             ". The choice holds until Tarmaq closes.",
                         MessageIcon::Exclamation);
}

// The chart's texts are drawn afresh, where the item now says, with the view
// left where it is.
void ChartWindow::Redraw_Now() {
    if (loaded_) Clear_And_Draw();
}

void ChartWindow::Menu_Click(ChartMenuId item) {
    // The windows over the chart behave as one modal sequence: its menus wait.
    if (Held()) return;
    if (const ChartMenuEntry* entry = Chart_Menu_Entry(item); entry && entry->ExtrasName) Switch_Extras_Item(*entry);
    switch (item) {
    case ChartMenuId::load_airpts_lst: load_airpts_lst_Click(); return;
    case ChartMenuId::dp_airpt_chrt: dp_airpt_chrt_Click(); return;
    case ChartMenuId::dst_airpt_chrt: dst_airpt_chrt_Click(); return;
    case ChartMenuId::show_all_cfreq: show_all_cfreq_Click(); return;
    case ChartMenuId::p_r_refresh: p_r_refresh_Click(); return;
    case ChartMenuId::ex_declutter: Redraw_Now(); return;
    case ChartMenuId::ex_clear_route: Clear_Route(); return;
    default: break;
    }
    const auto handler = menu_handlers_.find(item);
    if (handler != menu_handlers_.end() && handler->second) handler->second();
}

}  // namespace tarmaq

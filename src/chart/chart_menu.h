// The chart window's menu bar: each menu and item with its control name and
// caption, in the order they show. No item has a shortcut key of its own; the
// keyboard shortcuts are assigned by the user.
#pragma once

#include "extras/extras_settings.h"

namespace tarmaq {

// Menu item ids; the names are the controls' names.
enum class ChartMenuId : int {
    file_menu1 = 401,
    load_airpts_lst,
    print_cht1,
    view_chrt,
    dp_airpt_chrt,
    dst_airpt_chrt,
    show_all_cfreq,
    op1,
    p_r_refresh,
    kb_assign1,
    pref1,
    abot2,
    tmq_abot2,
    // The Extras: what Tarmaq adds for pilots, each item off until turned on.
    extras_menu,
    ex_reconnect_fs,
    ex_window_place,
    ex_declutter,
    ex_taxi_route,
    ex_clear_route,
};
inline constexpr ChartMenuId kFirstChartMenuId = ChartMenuId::file_menu1;
inline constexpr ChartMenuId kLastChartMenuId = ChartMenuId::ex_clear_route;

struct ChartMenuEntry {
    ChartMenuId Id;
    const char* Name;
    const char* Caption;
    // A menu of the bar; the items after it, up to the next menu, are its own.
    bool IsMenu;
    // A checkable Extras item: the name its check is kept under in
    // tmq_extras.cfg.
    const char* ExtrasName = nullptr;
};

inline constexpr ChartMenuEntry kChartMenuBar[] = {
    {ChartMenuId::file_menu1, "file_menu1", "File", true},
    {ChartMenuId::load_airpts_lst, "load_airpts_lst", "Load Airports List", false},
    {ChartMenuId::print_cht1, "print_cht1", "Print Current Chart", false},
    {ChartMenuId::view_chrt, "view_chrt", "View", true},
    {ChartMenuId::dp_airpt_chrt, "dp_airpt_chrt", "Departure Airport's Chart", false},
    {ChartMenuId::dst_airpt_chrt, "dst_airpt_chrt", "Destination Airport's Chart", false},
    {ChartMenuId::show_all_cfreq, "show_all_cfreq", "Show Current Airport's Frequencies", false},
    {ChartMenuId::op1, "op1", "Options", true},
    {ChartMenuId::p_r_refresh, "p_r_refresh", "Pause/Resume Current Chart's Refreshing", false},
    {ChartMenuId::kb_assign1, "kb_assign1", "Keyboard Assigments", false},
    {ChartMenuId::pref1, "pref1", "Preferences", false},
    {ChartMenuId::abot2, "abot2", "About", true},
    {ChartMenuId::tmq_abot2, "tmq_abot2", "Tarmaq v2.0", false},
    {ChartMenuId::extras_menu, "extras_menu", "Extras", true},
    {ChartMenuId::ex_declutter, "ex_declutter", "Declutter Labels", false, kExtrasDeclutter},
    {ChartMenuId::ex_taxi_route, "ex_taxi_route", "Taxi Route\x85", false},
    {ChartMenuId::ex_clear_route, "ex_clear_route", "Clear Taxi Route", false},
};

// The item's row of the bar; null for an id the bar does not show.
constexpr const ChartMenuEntry* Chart_Menu_Entry(ChartMenuId id) {
    for (const ChartMenuEntry& entry : kChartMenuBar)
        if (entry.Id == id) return &entry;
    return nullptr;
}

}  // namespace tarmaq

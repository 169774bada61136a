// The options window Form5 "Options": ten check boxes for the chart's layers
// and for following the aircraft, and two option buttons for the altimeter
// unit. A click changes the value in memory at once; the chart shows it at its
// next refresh, since the chart window's timers are off while this is open.
#pragma once

#include <cstdint>

#include "app/small_window_view.h"
#include "chart/chart_timers.h"
#include "options/display_options.h"

namespace tarmaq {

// Position and size in twips; a control's position is inside its frame.
struct TwipsBox {
    int Left, Top, Width, Height;
};

struct OptionsCheckBox {
    const char* Name;
    const char* Caption;
    int Left, Top;  // inside Frame1
    int16_t DisplayOptions::*Flag;
};

inline constexpr const char* kOptionsCaption = "Options";
inline constexpr const char* kOptionsFrame1Caption = "Options";
inline constexpr TwipsBox kOptionsFrame1{120, 120, 4575, 2295};
inline constexpr const char* kOptionsFrame2Caption = "Altimeter Setting Units";
inline constexpr TwipsBox kOptionsFrame2{120, 2520, 4575, 855};
inline constexpr const char* kOptionsOkCaption = "Ok";
inline constexpr int kOptionsOkLeft = 3360, kOptionsOkTop = 3600;

// Check1 to Check10, two columns (x 120 and 2520) of five rows.
inline constexpr OptionsCheckBox kOptionsCheckBoxes[10] = {
    {"Check1", "Display Taxiways IDs", 120, 360, &DisplayOptions::ShowTaxiwayIds},
    {"Check2", "Display Taxiways", 120, 720, &DisplayOptions::ShowTaxiways},
    {"Check3", "Display ILS", 2520, 360, &DisplayOptions::ShowIls},
    {"Check4", "Display Airspace", 2520, 720, &DisplayOptions::ShowAirspace},
    {"Check5", "Display Gates\\Parkings", 120, 1080, &DisplayOptions::ShowParking},
    {"Check6", "Follow Aircraft", 2520, 1080, &DisplayOptions::FollowAircraft},
    {"Check7", "Display ILS Frequency", 120, 1440, &DisplayOptions::ShowIlsFrequency},
    {"Check8", "Display Runways IDs", 2520, 1440, &DisplayOptions::ShowRunwayIds},
    {"Check9", "Display Runways Headings", 120, 1800, &DisplayOptions::ShowRunwayHeadings},
    {"Check10", "Display Airport's Name", 2520, 1800, &DisplayOptions::ShowAirportName},
};

// Option1 (left) sets AltimeterUnits 0, Option2 (right) 1; inside Frame2 they
// sit on the check boxes' columns.
struct OptionsUnitButton {
    const char* Name;
    const char* Caption;
    int Left, Top;  // inside Frame2
    uint8_t Units;
};
inline constexpr OptionsUnitButton kOptionsUnitButtons[2] = {
    {"Option1", "Millibars", 120, 360, 0},
    {"Option2", "Inches of Mercury", 2520, 360, 1},
};

class OptionsView : public SmallWindowView {
public:
    // number: 1 for Check1 ... 10 for Check10; value 1 checked, 0 unchecked.
    virtual void Set_Check(int number, int value) = 0;
    virtual void Set_Unit_Options(bool option1, bool option2) = 0;
};

class OptionsWindow {
public:
    OptionsWindow(DisplayOptions& options, OptionsView& view, ChartTimers& chart_timers);

    // Stops the chart window's timers and shows the window, loading it when it
    // is not open yet: every box and option set from the values.
    void Open();
    // number: 1..10; value: the box's value after the click (0 unchecked, 1
    // checked, 2 greyed). Its flag becomes on for any value but 0.
    void Check_Click(int number, int value);
    void Option1_Click();
    void Option2_Click();
    void Command1_Click();  // Ok
    // Any closing of the window; starts the chart window's timers.
    void Form_Unload();
    // A chart window has loaded and set every value back: an open window
    // shows them.
    void Chart_Loaded();

    bool Is_Open() const { return window_.Is_Open(); }

private:
    void Set_Units(uint8_t units);
    // Every box and option from the values.
    void Show_Values();

    DisplayOptions& options_;
    OptionsView& view_;
    ChartPausingWindow window_;
};

// The chart window's menu item "Preferences".
inline void pref1_Click(OptionsWindow& form5) { form5.Open(); }

}  // namespace tarmaq

#include "win32/tarmaq_app.h"

#include "app/start_up.h"
#include "keys/chart_shortcuts.h"
#include "win32/regional_settings.h"

namespace tarmaq::win32 {

namespace {
std::string Current_Directory() {
    char buffer[MAX_PATH] = {};
    DWORD n = GetCurrentDirectoryA(MAX_PATH, buffer);
    return n > 0 && n < MAX_PATH ? std::string(buffer) : std::string();
}
}  // namespace

TarmaqApp::TarmaqApp()
    : form1_([this] { Start_Program(); }),
      form2_(app_, [this] { Show_Selection(); }, [this] { End_Program(); }),
      form3_(app_, [this] { Show_Chart(); }, [this] { End_Program(); }),
      form4_(app_, [this] { Show_Selection(); }, [this] { End_Program(); }) {
    form4_.Set_Controller_Setup([this](ChartWindow& chart) { Set_Up_Chart(chart); });
    // Above the chart window, which is topmost, and gone with it.
    form5_.Set_Owner(form4_);
    form6_.Set_Owner(form4_);
    form7_.Set_Owner(form4_);
    form9_.Set_Owner(form4_);
    form4_.Set_Timers_Held([this] {
        return form5_.Controller().Is_Open() || form6_.Controller().Is_Open() || form7_.Controller().Is_Open() ||
               form9_.Controller().Is_Open();
    });
}

void TarmaqApp::Set_Up_Chart(ChartWindow& chart) {
    Attach_Key_Polling(chart, keys_, app_.Settings);
    chart.Set_Menu_Handler(ChartMenuId::kb_assign1, [this] { form7_.kb_assign1_Click(); });
    chart.Set_Menu_Handler(ChartMenuId::pref1, [this] { form5_.pref1_Click(); });
    chart.Set_Menu_Handler(ChartMenuId::tmq_abot2, [this] { form6_.tmq_abot2_Click(); });
    chart.Set_Menu_Handler(ChartMenuId::ex_taxi_route, [this, &chart] { form9_.ex_taxi_route_Click(chart); });
    chart.Set_Display_Reset([this] { form5_.Controller().Chart_Loaded(); });
}

bool TarmaqApp::Start() { return form1_.Show(GetModuleHandleA(nullptr)); }

void TarmaqApp::Start_Program() {
    app_.AppFolder = App_Folder_From(Current_Directory());
    app_.DecimalSeparator = User_Decimal_Separator();
    StartOutcome outcome = tarmaq::Start_Program(app_);
    form1_.Close();
    for (const std::string& message : outcome.Messages) Show_Message(nullptr, message, MessageIcon::Exclamation);
    if (outcome.Next == StartWindow::SetupWindow) {
        if (!form2_.Show()) End_Program();
    } else {
        Show_Selection();
    }
}

void TarmaqApp::Show_Selection() {
    if (!form3_.Show()) End_Program();
}

void TarmaqApp::Show_Chart() {
    if (!form4_.Show()) End_Program();
}

void TarmaqApp::End_Program() {
    if (ended_) return;
    ended_ = true;
    // The small windows first: closing one starts the chart's timers, which
    // the chart window's own unload then stops for good.
    form9_.Destroy();
    form8_.Destroy();
    form7_.Destroy();
    form6_.Destroy();
    form5_.Destroy();
    form4_.Destroy();
    form3_.Destroy();
    form2_.Destroy();
    form1_.Close();
    PostQuitMessage(0);
}

}  // namespace tarmaq::win32

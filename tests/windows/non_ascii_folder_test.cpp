// The real tarmaq.exe kept in a folder whose name has a letter of the ANSI
// code page, on a simulator folder named with more of them: the A functions
// give those names in the code page, and the program's files keep them so.
#include <windows.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "app/settings_file.h"
#include "app/setup_window.h"
#include "app_driver.h"
#include "database/database_files.h"
#include "io/file_io.h"
#include "io/path_resolver.h"
#include "io/text_encoding.h"
#include "testing/boundary_section_writer.h"
#include "testing/chart_sim_folder.h"
#include "win32/ansi_paths.h"
#include "win32/form3_selection.h"

namespace tarmaq::wintest {
namespace {

using win32::Form3;

// A name in the system's ANSI code page, as GetCurrentDirectoryA gives it.
std::string Ansi(const std::wstring& wide) {
    char buffer[MAX_PATH] = {};
    BOOL defaulted = FALSE;
    WideCharToMultiByte(CP_ACP, WC_NO_BEST_FIT_CHARS, wide.c_str(), -1, buffer, sizeof buffer, nullptr, &defaulted);
    return defaulted ? std::string() : std::string(buffer);
}

int Airports_Listed(HWND form3) {
    return static_cast<int>(SendMessageA(GetDlgItem(form3, Form3::kCombo1), CB_GETCOUNT, 0, 0));
}

// The chart test folder with one airspace around its departure airport.
testing::SimFolder Sim_Folder_With_Airspace() {
    testing::SimFolder folder = testing::Chart_Sim_Folder();
    using A = testing::ChartSimAirports;
    folder.Areas[0].Files.push_back(
        {"bndy.bgl", testing::Boundary_File({{testing::BoundaryGroupDesc{{testing::AirspaceEntryDesc{
                         {testing::Box_Around(A::kDepartureLat, A::kDepartureLon, 0.5),
                          testing::NameItem{"TEST CLASS C"}, testing::EndItem{}}}}}}})});
    return folder;
}

TEST(NonAsciiFolders, AFirstRunAndANormalStartFromCafeOnASimulatorFolderNamedWithAccents) {
    const std::string cafe = Ansi(L"caf\u00e9");
    const std::string sim_name = Ansi(L"FS2002 M\u00fcnchen-Orl\u00e9ans");
    ASSERT_FALSE(cafe.empty() || sim_name.empty()) << "the ANSI code page " << GetACP() << " has no e acute";
    ASSERT_EQ(cafe.back(), '\xE9');  // the code page's byte, not UTF-8
    const std::string app = New_Temp_Folder("tarmaq_" + cafe);
    const std::string sim = app + "\\" + sim_name;
    ASSERT_TRUE(testing::Write_Sim_Folder(sim, Sim_Folder_With_Airspace()));
    // Written under the wide name the program will see.
    const std::wstring wide_sim = L"\\FS2002 M\u00fcnchen-Orl\u00e9ans\\FS2002.EXE";
    wchar_t wide_app[MAX_PATH] = {};
    MultiByteToWideChar(CP_ACP, 0, app.c_str(), -1, wide_app, MAX_PATH);
    ASSERT_NE(GetFileAttributesW((std::wstring(wide_app) + wide_sim).c_str()), INVALID_FILE_ATTRIBUTES);

    const int expected_airports = 2;
    {
        TarmaqProcess p(Tarmaq_Exe(), app);
        ASSERT_TRUE(p.Started());
        HWND form3 = First_Run_To_Done(p, app, sim);
        ASSERT_NE(form3, nullptr) << "the program ended: " << p.Wait_Exit(0);
        EXPECT_TRUE(p.Messages().Saw("The Database File was created successfully!."));
        EXPECT_EQ(Airports_Listed(form3), expected_airports);
        Click(GetDlgItem(form3, Form3::kCommand2));
        EXPECT_TRUE(p.Wait_Exit(10000));
        for (const std::string& text : p.Messages().Texts())
            EXPECT_EQ(text.find("magdec"), std::string::npos) << text;
    }
    // The files keep the folder in the code page.
    SettingsRecord settings;
    ASSERT_EQ(Read_Config_File(app + "\\tmq_config.cfg", settings), SettingsReadResult::Ok);
    EXPECT_EQ(settings.SimFolder, sim);
    std::vector<std::string> airspace_files;
    ASSERT_EQ(Read_Airspace_Files(app + "\\world_airspaces.lst", settings.AirspaceFileCount, airspace_files),
              DbReadResult::Ok);
    ASSERT_GE(settings.AirspaceFileCount, 1);
    EXPECT_NE(To_Lower(airspace_files[0]).find(To_Lower(sim)), std::string::npos) << airspace_files[0];

    // A normal start reads them back: the lists fill with no message.
    TarmaqProcess again(Tarmaq_Exe(), app);
    HWND form3 = again.Wait_Window("Choosing an airport", 15000);
    ASSERT_NE(form3, nullptr) << "the program ended: " << again.Wait_Exit(0);
    EXPECT_EQ(Find_Top_Window(again.Pid(), "Settings"), nullptr);
    EXPECT_TRUE(Wait_Until([&] { return Selection_Status(form3) == "Done"; }, 15000)) << Selection_Status(form3);
    EXPECT_EQ(Airports_Listed(form3), expected_airports);
    EXPECT_TRUE(again.Messages().Texts().empty());
    PostMessageA(form3, WM_CLOSE, 0, 0);
    EXPECT_TRUE(again.Wait_Exit(10000));
}

// The core's file functions in this process, with the system's code page as
// tarmaq.exe uses it: a folder named in the code page works throughout, and a
// name the code page cannot spell is left out of a listing without an error.
TEST(NonAsciiFolders, TheFileFunctionsTakeCodePageNamesAndSkipNamesItCannotSpell) {
    win32::Use_System_Ansi_Code_Page();
    const std::string folder = New_Temp_Folder("tarmaq_" + Ansi(L"caf\u00e9"));
    const std::string bgl = folder + "\\" + Ansi(L"M\u00fcnchen.BGL");
    ASSERT_TRUE(Write_Whole_File(bgl, {1, 2, 3}));
    wchar_t wide_folder[MAX_PATH] = {};
    MultiByteToWideChar(CP_ACP, 0, folder.c_str(), -1, wide_folder, MAX_PATH);
    // A file named in a script the code page lacks (Japanese).
    HANDLE h = CreateFileW((std::wstring(wide_folder) + L"\\\u65e5\u672c.bgl").c_str(), GENERIC_WRITE, 0, nullptr,
                           CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
    ASSERT_NE(h, INVALID_HANDLE_VALUE);
    CloseHandle(h);

    EXPECT_TRUE(File_Exists(bgl));
    EXPECT_TRUE(Folder_Exists(folder));
    EXPECT_EQ(Read_Resolved_File(bgl), (std::vector<uint8_t>{1, 2, 3}));
    EXPECT_TRUE(Write_At_Start(bgl, {9}));
    EXPECT_EQ(Read_Resolved_File(bgl), (std::vector<uint8_t>{9, 2, 3}));
    EXPECT_EQ(List_Bgl_Files(folder), (std::vector<std::string>{Ansi(L"M\u00fcnchen.BGL")}));
    EXPECT_TRUE(Delete_File(bgl));
    EXPECT_FALSE(File_Exists(bgl));
    EXPECT_FALSE(Delete_File(folder));  // files only
}

std::string Read_Text(const std::string& path) {
    const std::optional<std::vector<uint8_t>> bytes = Read_Whole_File(path);
    return bytes ? std::string(bytes->begin(), bytes->end()) : std::string();
}

struct CliRun {
    DWORD Code = 0;
    std::string Out, Err;
};

// Runs tarmaq-cli.exe of this build with the arguments, as a console would,
// its output into files; nothing when it did not end within a minute.
std::optional<CliRun> Run_Cli(const std::string& arguments) {
    const std::string folder = New_Temp_Folder("tarmaq-cli-run");
    SECURITY_ATTRIBUTES inherit = {sizeof inherit, nullptr, TRUE};
    const auto create = [&](const std::string& name) {
        return CreateFileA((folder + "\\" + name).c_str(), GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                           &inherit, CREATE_ALWAYS, 0, nullptr);
    };
    HANDLE out = create("out.txt"), err = create("err.txt");
    const std::string exe = Build_Folder() + "\\tools\\tarmaq-cli\\tarmaq-cli.exe";
    std::string command = "\"" + exe + "\" " + arguments;
    STARTUPINFOA si = {};
    si.cb = sizeof si;
    si.dwFlags = STARTF_USESTDHANDLES;
    si.hStdOutput = out;
    si.hStdError = err;
    PROCESS_INFORMATION pi = {};
    const BOOL started = CreateProcessA(exe.c_str(), command.data(), nullptr, nullptr, TRUE, 0, nullptr, nullptr, &si, &pi);
    CloseHandle(out);
    CloseHandle(err);
    if (!started) {
        ADD_FAILURE() << "cannot start " << exe << ": error " << GetLastError();
        return std::nullopt;
    }
    CliRun run;
    const bool ended = WaitForSingleObject(pi.hProcess, 60000) == WAIT_OBJECT_0;
    if (!ended) TerminateProcess(pi.hProcess, 1);
    GetExitCodeProcess(pi.hProcess, &run.Code);
    CloseHandle(pi.hThread);
    CloseHandle(pi.hProcess);
    if (!ended) return std::nullopt;
    run.Out = Read_Text(folder + "\\out.txt");
    run.Err = Read_Text(folder + "\\err.txt");
    return run;
}

// tarmaq-cli.exe converts paths with the system's code page, as tarmaq.exe
// does: the simulator folder, named with letters of that code page (Cyrillic
// under 1251, accents under 1252), is accepted and kept so in the files it
// writes. TARMAQ_EXPECT_ACP names the code page the prefix must have.
TEST(NonAsciiFolders, TheCommandLineBuildsFromASimulatorFolderNamedInTheCodePage) {
    char expected[16] = {};
    if (GetEnvironmentVariableA("TARMAQ_EXPECT_ACP", expected, sizeof expected) > 0)
        ASSERT_EQ(GetACP(), std::strtoul(expected, nullptr, 10)) << "the Wine prefix's code page";
    win32::Use_System_Ansi_Code_Page();
    const std::wstring wide_name = GetACP() == 1251 ? L"FS2002 \u0428\u0435\u0440\u0435\u043c\u0435\u0442\u044c\u0435\u0432\u043e"
                                                    : L"FS2002 M\u00fcnchen-Orl\u00e9ans";
    const std::string sim_name = Ansi(wide_name);
    ASSERT_FALSE(sim_name.empty()) << "the ANSI code page " << GetACP() << " cannot spell the folder's name";
    const std::string app = New_Temp_Folder("tarmaq-cli");
    const std::string sim = app + "\\" + sim_name;
    ASSERT_TRUE(testing::Write_Sim_Folder(sim, Sim_Folder_With_Airspace()));
    wchar_t wide_app[MAX_PATH] = {};
    MultiByteToWideChar(CP_ACP, 0, app.c_str(), -1, wide_app, MAX_PATH);
    ASSERT_NE(GetFileAttributesW((std::wstring(wide_app) + L"\\" + wide_name + L"\\FS2002.EXE").c_str()),
              INVALID_FILE_ATTRIBUTES);

    const std::optional<CliRun> run = Run_Cli("--app \"" + app + "\" build \"" + sim + "\"");
    ASSERT_TRUE(run) << "tarmaq-cli.exe did not end";
    EXPECT_EQ(run->Code, 0u) << run->Out << run->Err;
    EXPECT_EQ(run->Err.find(kFolderRefusedMessage), std::string::npos) << run->Err;
    SettingsRecord settings;
    ASSERT_EQ(Read_Config_File(app + "\\tmq_config.cfg", settings), SettingsReadResult::Ok);
    EXPECT_EQ(settings.SimFolder, sim);
    EXPECT_EQ(settings.AirportCount, 2);
    std::vector<std::string> airspace_files;
    ASSERT_EQ(Read_Airspace_Files(app + "\\world_airspaces.lst", settings.AirspaceFileCount, airspace_files),
              DbReadResult::Ok);
    ASSERT_EQ(settings.AirspaceFileCount, 1);
    EXPECT_NE(To_Lower(airspace_files[0]).find(To_Lower(sim)), std::string::npos) << airspace_files[0];
}

}  // namespace
}  // namespace tarmaq::wintest

#include "cli_commands.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <filesystem>
#include <iostream>
#include <optional>
#include <thread>

#include "app/app_state.h"
#include "app/settings_file.h"
#include "app/setup_window.h"
#include "app/start_up.h"
#include "chart/chart_window.h"
#include "chart/svg_canvas.h"
#include "database/airport_search.h"
#include "database/airspace_classification.h"
#include "database/airspace_search.h"
#include "database/database_commit.h"
#include "database/database_files.h"
#include "database/database_load.h"
#include "database/record_json.h"
#include "database/run_pieces.h"
#include "database/selection_window.h"
#include "extras/taxi_route.h"
#include "extras/taxi_route_drawing.h"
#include "io/file_io.h"
#include "io/json_writer.h"
#include "io/native_path.h"
#include "io/path_resolver.h"
#include "io/text_encoding.h"
#include "scenery/magnetic_variation.h"

namespace tarmaq::cli {

const char* const kHelpText = R"HELP(tarmaq-cli - the command-line companion of Tarmaq

Usage: tarmaq-cli [--app DIR] COMMAND [ARGUMENTS]

Tarmaq keeps its three files (tmq_config.cfg, all_fs_airports.dat,
world_airspaces.lst) in an app folder: the current folder, or DIR.

Commands:
  build SIMFOLDER        Build the airport database from a Flight Simulator 2002
                         main folder, exactly as the program's first run does
                         (SIMFOLDER must hold fs2002.exe). Shows the progress on
                         stderr when it is a terminal, then prints
                         "N airports, M airspace files".
  airports [TEXT]        The airport list items ("Name (ICAO)"), one per line,
                         in database order; with TEXT only those containing it,
                         ignoring case.
  airport ICAO           The last database record with that ICAO code, as JSON.
  dump                   Every database record, as a JSON array.
  airspaces DEP DEST     The airspaces GET AIRPORT finds around the two airports:
                         {"DepartureAirspaces": [...], "DestinationAirspaces": [...]}
  chart DEP [DEST] --svg FILE [--zoom N] [--size WxH] [--centre LAT,LON]
                         [--declutter]
                         Draws the chart of DEP, with the airspaces GET AIRPORT
                         finds around DEP and DEST (DEST defaults to DEP), as
                         the chart window shows it at zoom level N (1 to 55,
                         default 9; 36 and above show the airport layout) with
                         every display option on, into an SVG picture of WxH
                         pixels (default 800x600), centred on the airport or on
                         LAT,LON. Magnetic headings use the simulator folder's
                         magdec.bgl when it is there. --declutter places the
                         texts as Extras, Declutter Labels does: no two
                         overlap. Every text carries its box as
                         data-box="x y w h".
  route ICAO FROM TO [--via NAME,NAME,...] [--svg FILE [--zoom N] [--size WxH]]
                         A taxi route over the airport's taxiway network, as
                         JSON: {"Airport", "From", "To", "Points": [{"Latitude",
                         "Longitude"}, ...], "Taxiways", "HoldShort": [{"Runway",
                         "Latitude", "Longitude"}, ...], "LengthFt"}. FROM is a
                         parking label ("GATE A 5"), #N for the parking spot of
                         index N (0-based) or LAT,LON (the route starts at the
                         nearest taxi point); TO is a runway end ("16L") or a
                         parking spot. Without --via the shortest way on the
                         taxiways; with it, the shortest way along the named
                         taxiways in that order and no other (a runway named
                         there is taxied on). --svg also draws the chart with
                         the route on it, as chart does, at level N (default
                         38), centred on the route.
  --help                 This text.

build keeps the app folder's three files until the new ones replace them
together; a build stopped at any moment leaves the old database or the new
one. One Tarmaq at a time builds in an app folder.

JSON field names are the records' own (Name, Icao, Runways, PrimaryId, ...);
texts are UTF-8.

Exit codes:
  0  success
  1  no database, a damaged database, or nothing found
  2  a bad command line, or a folder without fs2002.exe; for route, a gate,
     runway or taxiway the airport does not have
  3  route: the taxiway network does not connect
  4  a file of the database could not be written or put in place (the message
     names it and the system's reason); the old database is kept. Also a
     chart's picture that could not be written
  5  another Tarmaq is building the database in the app folder
  6  not enough memory to build the database; the old database is kept
)HELP";

namespace {

bool Parse_Int(const std::string& s, int& v) {
    char* end = nullptr;
    long x = std::strtol(s.c_str(), &end, 10);
    if (s.empty() || *end) return false;
    v = static_cast<int>(x);
    return true;
}

// The view of the selection window on a terminal: status and progress on
// stderr, when it is a terminal, each new line drawn once in one write.
class TerminalSelectionView : public SelectionView {
public:
    TerminalSelectionView(std::ostream& err, bool progress) : err_(err), progress_(progress) {}
    bool read_paths = false, scan = false;

    void Set_Status(const std::string& text) override {
        status_ = text;
        Draw();
    }
    void Enable_Controls(bool) override {}
    void Set_Progress(int, int maximum, int value) override {
        maximum_ = maximum;
        value_ = value;
        Draw();
    }
    // The lists are not shown: build prints only the counts.
    void Fill_Lists(const std::vector<std::string>&) override {}
    bool Shows_Lists() const override { return false; }
    void Message_Box(const std::string& text, MessageIcon) override {
        End_Line();
        err_ << text << "\n";
    }
    void Set_Timer(SelectionTimer t, bool enabled, unsigned) override {
        (t == SelectionTimer::Read_Sceneries_Paths ? read_paths : scan) = enabled;
    }
    bool Selected_Item(int, std::string&) override { return false; }
    void Show_Chart_Window() override {}
    void Unload() override {}
    void End_Program() override {}
    void End_Line() {
        if (drawn_) err_ << "\n";
        drawn_ = false;
    }

private:
    void Draw() {
        if (!progress_) return;
        constexpr int kWidth = 30;
        int filled = maximum_ > 0 ? static_cast<int>(static_cast<long long>(value_) * kWidth / maximum_) : 0;
        filled = std::clamp(filled, 0, kWidth);
        std::string line = "\r[";
        line.append(static_cast<size_t>(filled), '#').append(static_cast<size_t>(kWidth - filled), ' ');
        line += "] " + std::to_string(value_) + "/" + std::to_string(maximum_) + " " + status_ + "\x1b[K";
        if (drawn_ && line == line_) return;
        line_ = std::move(line);
        err_.write(line_.data(), static_cast<std::streamsize>(line_.size()));
        err_.flush();
        drawn_ = true;
    }
    std::ostream& err_;
    const bool progress_;
    std::string status_, line_;
    int maximum_ = 0, value_ = 0;
    bool drawn_ = false;
};

int Build(const Options& o, std::ostream& out, std::ostream& err) {
    std::error_code ec;
    std::string sim =
        Path_Text(std::filesystem::absolute(Native_Path(o.Args[0]), ec).lexically_normal()).value_or(o.Args[0]);
    if (ec) sim = o.Args[0];
    while (sim.size() > 1 && (sim.back() == '/' || sim.back() == '\\')) sim.pop_back();
    AppState app;
    app.AppFolder = o.AppFolder;
    if (!Resolve_Path(sim + "\\fs2002.exe")) {
        err << kFolderRefusedMessage << "\n";
        return 2;
    }
    // A first run, whose settings are the setup's defaults: the old files stay
    // until the build's new ones replace them, the settings with them.
    app.FirstRun = true;
    app.ScanSceneryFlag = 1;
    app.SimFolder = sim;
    app.Settings = Default_Settings(sim, 1);
    TerminalSelectionView view(err, o.Progress);
    SelectionWindow window(app, view, {"/"});
    window.Use_Command_Line_Rules();
    window.Form_Load();
    while (view.read_paths) window.Read_Sceneries_Paths_Timer();
    // No window waits for the ticks here: every core decodes.
    window.Decode_Ahead(std::max(1u, std::thread::hardware_concurrency()));
    while (view.scan) window.Scan_Bgls_Timer();
    view.End_Line();
    switch (window.Outcome()) {
        case SelectionOutcome::Done: break;
        case SelectionOutcome::FolderBusy: return kExitFolderBusy;
        case SelectionOutcome::WriteFailed: return kExitWriteFailed;
        case SelectionOutcome::OutOfMemory: return kExitOutOfMemory;
        case SelectionOutcome::Running: return 1;
    }
    if (window.Status() != "Done") return 1;
    out << app.AirportDbCount << " airports, " << app.AirspaceFileListCount << " airspace files\n";
    return 0;
}

// Loads the database as a normal start does; nullopt (with a message) when it cannot be used.
std::optional<int> Load(AppState& app, const Options& o, std::ostream& err) {
    app.AppFolder = o.AppFolder;
    // Read while no other Tarmaq writes the files; a build stopped earlier is settled first.
    const FolderLock lock = Lock_App_Folder_For_Reading(app.AppFolder, kCommandPatience);
    if (!lock.Held()) {
        err << lock.Text(app.AppFolder) << ".\n";
        return lock.Access == FolderAccess::Busy ? kExitFolderBusy : kExitWriteFailed;
    }
    for (const char* f : {kSettingsFileName, kDatabaseFileName, kAirspaceListFileName}) {
        if (!File_Exists(Join_Path(app.AppFolder, f))) {
            err << "No Tarmaq database in " << app.AppFolder << " (" << f
                << " is missing). Build one first: tarmaq-cli build SIMFOLDER\n";
            return 1;
        }
    }
    SettingsRecord s;
    const std::string settings_path = Join_Path(app.AppFolder, kSettingsFileName);
    if (SettingsReadResult read = Read_Config_File(settings_path, s); read != SettingsReadResult::Ok) {
        err << "The settings file " << settings_path << " " << Settings_Read_Result_Text(read)
            << ". Build the database again: tarmaq-cli build SIMFOLDER\n";
        return 1;
    }
    app.Settings = s;
    app.SimFolder = s.SimFolder;
    app.AirportDbCount = s.AirportCount;
    app.AirspaceFileListCount = s.AirspaceFileCount;
    app.DatabaseReady = true;
    // As a normal start reads them: by the settings' counts or a sound file's own.
    const DatabaseLoad load = Load_Database(app, nullptr);
    if (load.Result != DbReadResult::Ok) {
        err << Damaged_Database_Text(load) << ". Build the database again: tarmaq-cli build SIMFOLDER\n";
        return 1;
    }
    return std::nullopt;
}

// Index of the last record with that ICAO code, or -1.
int Last_With_Icao(const AppState& app, const std::string& icao) {
    int found = -1;
    for (int32_t i = 0; i < app.AirportDbCount; ++i)
        if (app.AirportDb.Icao(static_cast<size_t>(i)) == icao) found = i;
    return found;
}

// The airports whose items contain text, in the database's order; searched
// in pieces side by side, as every airport's item is looked at.
std::vector<int32_t> Airports_Containing(const AirportDb& db, int32_t count, std::string_view text) {
    constexpr size_t kAirportsPerPiece = 4000;
    const unsigned pieces = Pieces_For(static_cast<size_t>(std::max(count, 0)), kAirportsPerPiece, 4);
    std::vector<std::vector<int32_t>> found(pieces);
    Run_Pieces(pieces, [&](unsigned k) {
        const auto from = static_cast<int32_t>(int64_t{count} * k / pieces);
        const auto to = static_cast<int32_t>(int64_t{count} * (k + 1) / pieces);
        for (int32_t i = from; i < to; ++i) {
            const size_t at = static_cast<size_t>(i);
            if (Airport_Item_Contains(db.Name(at), db.Icao(at), text)) found[k].push_back(i);
        }
    });
    std::vector<int32_t> all;
    for (const std::vector<int32_t>& piece : found) all.insert(all.end(), piece.begin(), piece.end());
    return all;
}

int Airports(const Options& o, std::ostream& out, std::ostream& err) {
    AppState app;
    if (auto code = Load(app, o, err)) return *code;
    for (int32_t i : Airports_Containing(app.AirportDb, app.AirportDbCount, o.Args.empty() ? "" : o.Args[0]))
        out << Windows1252_To_Utf8(app.AirportDb.Item_Text(static_cast<size_t>(i))) << "\n";
    return 0;
}

int Airport(const Options& o, std::ostream& out, std::ostream& err) {
    AppState app;
    if (auto code = Load(app, o, err)) return *code;
    int i = Last_With_Icao(app, o.Args[0]);
    if (i < 0) {
        err << "No airport with the ICAO code " << o.Args[0] << " in the database.\n";
        return 1;
    }
    JsonWriter json;
    Write_Airport_Json(json, app.AirportDb.Record(static_cast<size_t>(i)));
    out << json.Out << "\n";
    return 0;
}

int Dump(const Options& o, std::ostream& out, std::ostream& err) {
    AppState app;
    if (auto code = Load(app, o, err)) return *code;
    JsonWriter json;
    json.Begin_Array();
    for (int32_t i = 0; i < app.AirportDbCount; ++i) Write_Airport_Json(json, app.AirportDb.Record(static_cast<size_t>(i)));
    json.End_Array();
    out << json.Out << "\n";
    return 0;
}

// What GET AIRPORT does for the two airports named by their ICAO codes: the
// records copied out and their airspaces searched and classified. False, with
// a message, when a code names no airport.
bool Get_Airport_Data(AppState& app, const std::string& departure, const std::string& destination,
                      std::ostream& err) {
    int dep = Last_With_Icao(app, departure), dest = Last_With_Icao(app, destination);
    for (auto [index, icao] : {std::pair{dep, departure}, std::pair{dest, destination}}) {
        if (index < 0) {
            err << "No airport with the ICAO code " << icao << " in the database.\n";
            return false;
        }
    }
    Copy_Chosen_Airports(app, app.AirportDb.Item_Text(static_cast<size_t>(dep)),
                         app.AirportDb.Item_Text(static_cast<size_t>(dest)));
    FileBytes file;
    Search_Airspaces(app, file, nullptr, [&err](const std::string& warning) { err << warning << "\n"; });
    Classify_Airspaces(app.DepartureAirspaces);
    Add_Tracon_Record(app.DepartureAirport, app.DepartureAirspaces);
    Classify_Airspaces(app.DestinationAirspaces);
    Add_Tracon_Record(app.DestinationAirport, app.DestinationAirspaces);
    return true;
}

int Airspaces(const Options& o, std::ostream& out, std::ostream& err) {
    AppState app;
    if (auto code = Load(app, o, err)) return *code;
    if (!Get_Airport_Data(app, o.Args[0], o.Args[1], err)) return 1;
    JsonWriter json;
    json.Begin_Object();
    json.Key("DepartureAirspaces");
    Write_Airspace_List_Json(json, app.DepartureAirspaces);
    json.Key("DestinationAirspaces");
    Write_Airspace_List_Json(json, app.DestinationAirspaces);
    json.End_Object();
    out << json.Out << "\n";
    return 0;
}

// The chart window's screen as an SVG picture. Of all the drawings the
// window makes on its way to the asked view (one per zoom step), only the
// last one is the picture: the window keeps what that one showed, and it is
// drawn once, when the picture is taken.
class SvgChartScreen : public ChartWindowView {
public:
    SvgChartScreen(int32_t width, int32_t height) : size_{width, height} {}
    std::string Document(ChartWindow& window) const {
        SvgCanvas canvas(size_.Width, size_.Height);
        window.Paint(canvas);
        return canvas.Document();
    }
    std::string FatalMessage;

    void Clear() override {}
    bool Draw(const std::function<void(Canvas&)>&) override { return true; }
    SurfaceSize Surface_Size() override { return size_; }
    void Set_Label(ChartLabel, const std::string&) override {}
    void Set_Pause_Label(const std::string&, bool) override {}
    void Set_Caption(const std::string&) override {}
    void Set_Menu_Check(ChartMenuId, bool) override {}
    void Set_Topmost() override {}
    // Without a simulator the window's warning says nothing a picture needs.
    void Message_Box(const std::string& text, MessageIcon icon) override {
        if (icon == MessageIcon::Critical) FatalMessage = text;
    }
    void Set_Timer(ChartTimer, bool, unsigned) override {}
    void Unload_Window() override {}
    void Show_Selection_Window() override {}
    void End_Program() override {}

private:
    SurfaceSize size_;
};

// Draws the chart of the chart airport GET AIRPORT has set up into the SVG
// file, as the chart window shows it; before_picture runs on the loaded
// window. Returns the exit code.
int Write_Chart_Svg(AppState& app, const Options& o, std::ostream& note, std::ostream& err,
                    const std::function<void(ChartWindow&)>& before_picture = {}) {
    // The command line alone says how the texts are placed, whatever the app
    // folder's Extras say.
    app.Extras.Set(kExtrasDeclutter, o.Declutter);
    FileBytes file;
    const std::string magdec = app.SimFolder + "\\scenery\\magdec.bgl";
    const MagdecResult grid = Read_Magdec(Resolved(magdec), file, app.MagvarGrid);
    if (grid == MagdecResult::Missing || grid == MagdecResult::Truncated)
        err << "The magnetic variation file " << magdec << (grid == MagdecResult::Missing ? " was not found" : " is damaged")
            << "; headings are drawn without magnetic variation.\n";

    // The chart window itself draws the picture: it loads without a simulator,
    // is zoomed and recentred with its own commands, and its refresh tick draws.
    SvgChartScreen screen(o.Width, o.Height);
    UnavailableLink link;
    ChartWindow window(app, screen, link);
    window.Form_Load();
    if (before_picture && screen.FatalMessage.empty()) before_picture(window);
    while (screen.FatalMessage.empty() && window.View().ZoomLevel < o.Zoom) window.Command2_Click();
    while (screen.FatalMessage.empty() && window.View().ZoomLevel > o.Zoom) window.Command4_Click();
    if (o.HasCentre) window.Center_Airport(o.CentreLon, o.CentreLat);
    window.Chart_Refresher_Timer();
    if (!screen.FatalMessage.empty()) {
        err << screen.FatalMessage << "\n";
        return 1;
    }
    const std::string svg = screen.Document(window);
    // Written as the program's own files are, so a failure knows its reason
    // and a picture that was there is never left half written.
    if (!Replace_File(o.SvgFile, std::vector<uint8_t>(svg.begin(), svg.end()))) {
        err << "The picture " << Last_Write_Failure().Text() << ".\n";
        return kExitWriteFailed;
    }
    note << Windows1252_To_Utf8(Chart_Caption(app.ChartAirport)) << " at zoom level " << window.View().ZoomLevel
         << " written to " << o.SvgFile << "\n";
    return 0;
}

int Chart(const Options& o, std::ostream& out, std::ostream& err) {
    if (o.SvgFile.empty()) {
        err << "chart needs --svg FILE: the picture is written as SVG to FILE. See tarmaq-cli --help.\n";
        return 2;
    }
    AppState app;
    if (auto code = Load(app, o, err)) return *code;
    if (!Get_Airport_Data(app, o.Args[0], o.Args.size() > 1 ? o.Args[1] : o.Args[0], err)) return 1;
    return Write_Chart_Svg(app, o, out, err);
}

// "Latitude": .., "Longitude": .. of the object being written.
void Write_Position(JsonWriter& json, double latitude, double longitude) {
    json.Key("Latitude");
    json.Number(latitude);
    json.Key("Longitude");
    json.Number(longitude);
}

void Write_Route_Json(JsonWriter& json, const AirportRecord& airport, const RouteEnd& from, const RouteEnd& to,
                      const TaxiRoute& route) {
    json.Begin_Object();
    json.Key("Airport");
    json.Text(airport.Icao);
    json.Key("From");
    json.Text(Route_End_Text(airport, from));
    json.Key("To");
    json.Text(Route_End_Text(airport, to));
    json.Key("Points");
    json.Begin_Array();
    for (const RoutePoint& p : route.Points) {
        json.Begin_Object();
        Write_Position(json, p.Latitude, p.Longitude);
        json.End_Object();
    }
    json.End_Array();
    json.Key("Taxiways");
    json.Begin_Array();
    for (const std::string& name : route.Taxiways) json.Text(name);
    json.End_Array();
    json.Key("HoldShort");
    json.Begin_Array();
    for (const HoldShort& hold : route.HoldShorts) {
        json.Begin_Object();
        json.Key("Runway");
        json.Text(hold.Designation);
        Write_Position(json, hold.Latitude, hold.Longitude);
        json.End_Object();
    }
    json.End_Array();
    json.Key("LengthFt");
    json.Number(static_cast<int64_t>(std::llrint(route.LengthFt)));
    json.End_Object();
}

constexpr int kRouteSvgZoom = 38;

int Route(const Options& o, std::ostream& out, std::ostream& err) {
    AppState app;
    if (auto code = Load(app, o, err)) return *code;
    const std::string& icao = o.Args[0];
    const int index = Last_With_Icao(app, icao);
    if (index < 0) {
        err << "No airport with the ICAO code " << icao << " in the database.\n";
        return 1;
    }
    // With a picture the route is planned on the chart's own copy of the airport.
    const bool svg = !o.SvgFile.empty();
    if (svg && !Get_Airport_Data(app, icao, icao, err)) return 1;
    const AirportRecord& airport = svg ? app.DepartureAirport : app.AirportDb.Record(static_cast<size_t>(index));
    const std::vector<std::string> via = Split_Via(o.Via);
    const auto from = Find_Route_End(airport, o.Args[1], /*positions=*/true, /*runway_ends=*/false);
    const auto to = Find_Route_End(airport, o.Args[2], /*positions=*/false, /*runway_ends=*/true);
    const RouteResult result = !from || !to ? Plan_Taxi_Route(airport, o.Args[1], o.Args[2], via)
                                            : Plan_Taxi_Route(airport, *from, *to, via);
    if (!result.Ok()) {
        err << Windows1252_To_Utf8(result.Message) << "\n";
        return result.Failure == RouteFailure::UnknownName ? kExitRouteUnknownName : kExitRouteNoConnection;
    }
    JsonWriter json;
    Write_Route_Json(json, airport, *from, *to, result.Route);
    out << json.Out << "\n";
    if (!svg) return 0;
    Options picture = o;
    if (!o.HasZoom) picture.Zoom = kRouteSvgZoom;
    // The picture is centred on the route unless told otherwise.
    if (!o.HasCentre && !result.Route.Points.empty()) {
        const auto [south, north] = std::minmax_element(
            result.Route.Points.begin(), result.Route.Points.end(),
            [](const RoutePoint& a, const RoutePoint& b) { return a.Latitude < b.Latitude; });
        const auto [west, east] = std::minmax_element(
            result.Route.Points.begin(), result.Route.Points.end(),
            [](const RoutePoint& a, const RoutePoint& b) { return a.Longitude < b.Longitude; });
        picture.HasCentre = true;
        picture.CentreLat = (south->Latitude + north->Latitude) / 2;
        picture.CentreLon = (west->Longitude + east->Longitude) / 2;
    }
    const ChartRoute drawn = Chart_Route(airport, result.Route);
    return Write_Chart_Svg(app, picture, err, err, [&drawn](ChartWindow& window) { window.Set_Route(drawn); });
}

}  // namespace

bool Parse_Options(int argc, char** argv, Options& o, std::ostream& err) {
    std::vector<std::string> words(argv + 1, argv + argc);
    for (size_t i = 0; i < words.size(); ++i) {
        const std::string& w = words[i];
        auto value = [&](const char* name) -> const std::string* {
            if (i + 1 >= words.size()) {
                err << name << " needs a value. See tarmaq-cli --help.\n";
                return nullptr;
            }
            return &words[++i];
        };
        if (w == "--help" || w == "-h") {
            o.Command = "help";
        } else if (w == "--app") {
            auto v = value("--app");
            if (!v) return false;
            o.AppFolder = *v;
        } else if (w == "--zoom") {
            auto v = value("--zoom");
            if (!v || !Parse_Int(*v, o.Zoom) || o.Zoom < 1 || o.Zoom > 55) {
                if (v) err << "--zoom takes a level from 1 to 55.\n";
                return false;
            }
            o.HasZoom = true;
        } else if (w == "--via") {
            auto v = value("--via");
            if (!v) return false;
            o.Via = *v;
        } else if (w == "--size") {
            auto v = value("--size");
            if (!v) return false;
            size_t x = v->find('x');
            if (x == std::string::npos || !Parse_Int(v->substr(0, x), o.Width) ||
                !Parse_Int(v->substr(x + 1), o.Height) || o.Width < 16 || o.Height < 16 || o.Width > 20000 ||
                o.Height > 20000) {
                err << "--size takes WIDTHxHEIGHT in pixels, for example 800x600.\n";
                return false;
            }
        } else if (w == "--centre" || w == "--center") {
            auto v = value("--centre");
            if (!v) return false;
            size_t comma = v->find(',');
            char* e1 = nullptr;
            char* e2 = nullptr;
            std::string lat = v->substr(0, comma), lon = comma == std::string::npos ? "" : v->substr(comma + 1);
            o.CentreLat = std::strtod(lat.c_str(), &e1);
            o.CentreLon = std::strtod(lon.c_str(), &e2);
            if (comma == std::string::npos || lat.empty() || lon.empty() || *e1 || *e2 || o.CentreLat < -90 ||
                o.CentreLat > 90 || o.CentreLon < -180 || o.CentreLon > 180) {
                err << "--centre takes LAT,LON in decimal degrees, for example 47.449,-122.309.\n";
                return false;
            }
            o.HasCentre = true;
        } else if (w == "--declutter") {
            o.Declutter = true;
        } else if (w == "--svg") {
            auto v = value("--svg");
            if (!v) return false;
            o.SvgFile = *v;
        } else if (o.Command == "route" && w.size() > 1 && w[0] == '-' &&
                   (std::isdigit(static_cast<unsigned char>(w[1])) || w[1] == '.')) {
            o.Args.push_back(w);  // a position south or west: LAT,LON
        } else if (!w.empty() && w[0] == '-' && w.size() > 1) {
            err << "Unknown option " << w << ". See tarmaq-cli --help.\n";
            return false;
        } else if (o.Command.empty()) {
            o.Command = w;
        } else {
            o.Args.push_back(w);
        }
    }
    struct Arity {
        const char* name;
        size_t min, max;
    } arities[] = {{"help", 0, 0},  {"build", 1, 1}, {"airports", 0, 1}, {"airport", 1, 1},
                   {"dump", 0, 0},  {"airspaces", 2, 2}, {"chart", 1, 2}, {"route", 3, 3}};
    if (o.Command.empty()) {
        err << "No command given. See tarmaq-cli --help.\n";
        return false;
    }
    for (const auto& a : arities) {
        if (o.Command != a.name) continue;
        if (o.Args.size() < a.min || o.Args.size() > a.max) {
            err << "Wrong number of arguments for " << a.name << ". See tarmaq-cli --help.\n";
            return false;
        }
        return true;
    }
    err << "Unknown command " << o.Command << ". See tarmaq-cli --help.\n";
    return false;
}

int Run(const Options& o, std::ostream& out, std::ostream& err) {
    if (o.Command == "help") {
        out << kHelpText;
        return 0;
    }
    if (o.Command == "build") return Build(o, out, err);
    if (o.Command == "airports") return Airports(o, out, err);
    if (o.Command == "airport") return Airport(o, out, err);
    if (o.Command == "dump") return Dump(o, out, err);
    if (o.Command == "airspaces") return Airspaces(o, out, err);
    if (o.Command == "chart") return Chart(o, out, err);
    if (o.Command == "route") return Route(o, out, err);
    err << "Unknown command " << o.Command << "\n";
    return 2;
}

}  // namespace tarmaq::cli

#include "database/selection_window.h"

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <map>
#include <mutex>
#include <thread>

#include "app/app_state.h"
#include "app/settings_file.h"
#include "database/airspace_classification.h"
#include "database/airspace_search.h"
#include "database/database_files.h"
#include "database/database_load.h"
#include "database/scenery_config.h"
#include "io/file_io.h"
#include "io/path_resolver.h"
#include "scenery/bgl_header.h"
#include "scenery/boundary_decoder.h"
#include "scenery/recognition_mark.h"
#include "io/text_encoding.h"
#include "scenery/magnetic_variation.h"

namespace tarmaq {

std::string Airport_Item_Text(const AirportRecord& airport) { return Airport_Item_Text(airport.Name, airport.Icao); }

namespace {

// Reads one scenery file, when it carries the recognition mark, and decodes
// it on its own: what it adds to the database lands in a FileScan rather than
// in the program state, so files can be decoded apart and added in order.
// Reads nothing of the state that a build changes.
FileScan Decode_Scenery_File(const AppState& app, const std::string& path, const std::string& current_file,
                             FileBytes& bytes) {
    FileScan scan;
    scan.AirspaceFiles.resize(1);
    const LoadResult loaded = Load_If_Marked(path, bytes);
    scan.TooLarge = loaded == LoadResult::TooLarge;
    if (loaded != LoadResult::Loaded) return scan;
    // The airspace search's fields are not touched in list mode.
    AirspaceList no_airspaces;
    const AirportRecord no_airport;
    std::vector<AirportRecord> airports(1);
    int32_t count = 0;
    Read_Bgl_Header(SceneryScanContext{.File = bytes,
                                       .CurrentFile = current_file,
                                       .FirstRun = app.FirstRun,
                                       .DatabaseReady = app.DatabaseReady,
                                       .MagvarGrid = app.MagvarGrid,
                                       .AirportDb = airports,
                                       .AirportDbCount = count,
                                       .AirspaceFiles = scan.AirspaceFiles,
                                       .AirspaceFileListCount = scan.AirspaceFileCount,
                                       .DepartureAirport = no_airport,
                                       .DestinationAirport = no_airport,
                                       .DepartureAirspaces = no_airspaces,
                                       .DestinationAirspaces = no_airspaces,
                                       .DecimalSeparator = app.DecimalSeparator});
    // Kept as the file will hold them: a third of the memory, and nothing left to encode at the end.
    Encode_Airports(airports, static_cast<size_t>(std::max(count, 0)), scan.Airports, scan.AirportStarts);
    return scan;
}

}  // namespace

// Worker threads that decode the plan's files in order of their index, each
// file into its own slot, which the ticks then take in turn.
class SelectionWindow::ScanAhead {
public:
    ScanAhead(const AppState& app, const std::vector<PlannedFile>& plan, unsigned threads)
        : slots_(plan.size()), done_(plan.size(), 0) {
        for (unsigned t = 0; t < std::max(1u, threads); ++t)
            workers_.emplace_back([this, &app, &plan] {
                FileBytes bytes;  // each worker's buffer, reused from file to file
                for (size_t i; !stop_ && (i = next_.fetch_add(1)) < plan.size();) {
                    FileScan scan = Decode_Scenery_File(app, plan[i].Path, plan[i].CurrentFile, bytes);
                    std::lock_guard<std::mutex> lock(mutex_);
                    slots_[i] = std::move(scan);
                    done_[i] = 1;
                    ready_.notify_all();
                }
            });
    }
    ~ScanAhead() {
        stop_ = true;
        for (std::thread& t : workers_) t.join();
    }
    // File i's result, once decoded; each is taken once.
    FileScan Take(size_t i) {
        std::unique_lock<std::mutex> lock(mutex_);
        ready_.wait(lock, [&] { return done_[i] != 0; });
        return std::move(slots_[i]);
    }

private:
    std::vector<FileScan> slots_;
    std::vector<char> done_;
    std::mutex mutex_;
    std::condition_variable ready_;
    std::atomic<size_t> next_{0};
    std::atomic<bool> stop_{false};
    std::vector<std::thread> workers_;
};

std::string Too_Large_Scenery_File_Message(const std::string& path) {
    return "The scenery file " + path + " is larger than " + std::to_string(kLargestSceneryFile >> 20) +
           " MB, far beyond any airport or airspace file. It is taken as damaged and not read.";
}

SelectionWindow::SelectionWindow(AppState& app, SelectionView& view, std::vector<std::string> drives)
    : app_(app), view_(view), drives_(std::move(drives)) {}

SelectionWindow::~SelectionWindow() = default;

void SelectionWindow::Decode_Ahead(unsigned threads) {
    if (scan_enabled_ && !ahead_) ahead_ = std::make_unique<ScanAhead>(app_, plan_, threads);
}

bool SelectionWindow::Timer_Enabled(SelectionTimer t) const {
    return t == SelectionTimer::Read_Sceneries_Paths ? read_paths_enabled_ : scan_enabled_;
}

void SelectionWindow::Set_Status(const std::string& text) {
    status_ = text;
    view_.Set_Status(text);
}

void SelectionWindow::Set_Timer(SelectionTimer t, bool enabled, unsigned interval) {
    if (t == SelectionTimer::Read_Sceneries_Paths) {
        read_paths_enabled_ = enabled;
        read_paths_interval_ = interval;
    } else {
        scan_enabled_ = enabled;
        scan_interval_ = interval;
    }
    view_.Set_Timer(t, enabled, interval);
}

void SelectionWindow::Form_Load() { Set_Timer(SelectionTimer::Read_Sceneries_Paths, true, 1000); }

void SelectionWindow::Read_Sceneries_Paths_Timer() {
    if (!read_paths_enabled_) return;
    // It runs once per opening. Off before anything else: the message boxes
    // below run the window's message loop, which would tick it again.
    Set_Timer(SelectionTimer::Read_Sceneries_Paths, false, read_paths_interval_);
    view_.Enable_Controls(false);
    Set_Status("Magdec.bgl File");
    const std::string magdec = app_.SimFolder + "\\scenery\\magdec.bgl";
    MagdecResult grid = Read_Magdec(Resolved(magdec), FileBytes_, app_.MagvarGrid);
    if (grid != MagdecResult::Loaded &&
        !Show_Message("The magnetic variation file " + magdec + " " + Magdec_Result_Text(grid) +
                          ". Runway and ILS headings are shown without magnetic variation.",
                      MessageIcon::Exclamation))
        return;
    if (!app_.FirstRun) Normal_Start();
    else First_Run(/*announce=*/true);
}

void SelectionWindow::Normal_Start() {
    app_.DatabaseReady = true;
    const DatabaseLoad load = Load_Database(app_, [this](const std::string& status) { Set_Status(status); });
    if (load.Result != DbReadResult::Ok) {
        // The settings file was read, so it still names the simulator folder: the database is built again
        // now, from that folder, and the settings with their keys are kept.
        if (Show_Message(Damaged_Database_Text(load) + ". The database will be built again now from " +
                             app_.SimFolder + ".",
                         MessageIcon::Exclamation))
            First_Run(/*announce=*/false);
        return;
    }
    // Sound files that hold other counts than the settings are read by their own; the settings learn them.
    if (load.CountsChanged) Store_Counts();
    Set_Status("Adding Airports to List...");
    Fill_Lists();
    Set_Status("Done");
    view_.Enable_Controls(true);
}

void SelectionWindow::Store_Counts() {
    app_.Settings.AirportCount = app_.AirportDbCount;
    app_.Settings.AirspaceFileCount = app_.AirspaceFileListCount;
    const std::string path = Join_Path(app_.AppFolder, kSettingsFileName);
    // Without a settings file there is nothing to update.
    if (!File_Exists(path) || Write_Config_File(path, app_.Settings, /*create=*/false)) return;
    view_.Message_Box("The settings file " + path + " could not be updated with the database's counts (" +
                          std::to_string(app_.AirportDbCount) + " airports, " +
                          std::to_string(app_.AirspaceFileListCount) +
                          " airspace files). The database is sound: the next start reads it by its own counts.",
                      MessageIcon::Exclamation);
}

void SelectionWindow::First_Run(bool announce) {
    app_.DatabaseReady = false;
    if (app_.ScanSceneryFlag == 1) {
        Set_Status("Scenery.cfg File");
        app_.SceneryAreas.assign(1, SceneryArea{});
        app_.SceneryAreaCount = 0;
        const std::string cfg = app_.SimFolder + "\\scenery.cfg";
        SceneryCfgResult read = Read_Scenery_Cfg(cfg, app_.SceneryAreas, app_.SceneryAreaCount);
        if (read != SceneryCfgResult::Ok &&
            !Show_Message(cfg + ": " + Scenery_Cfg_Result_Text(read) +
                              (read == SceneryCfgResult::Missing ? ". The database will hold no airports." : "."),
                          MessageIcon::Exclamation))
            return;
        Resolve_Scenery_Paths(app_.SceneryAreas, app_.SceneryAreaCount, app_.SimFolder, drives_);
    }
    Plan_Scan();
    progress_value_ = 0;
    view_.Set_Progress(0, BglFileCount + 1, 0);
    AreaIndex = 0;
    CurrentFolder.clear();
    CurrentFile.clear();
    app_.AirportDb.Release();
    app_.AirportDbCount = 0;
    app_.AirspaceFiles.assign(1, std::string());
    app_.AirspaceFileListCount = 0;
    Set_Timer(SelectionTimer::Read_Sceneries_Paths, false, 0);
    if (announce && !Show_Message(kFirstRunMessage, MessageIcon::Information)) return;
    db_file_.reset();  // an earlier scan's temporary file goes before this one's is made
    db_file_ = std::make_unique<AirportDbFile>(Join_Path(app_.AppFolder, kDatabaseFileName));
    Set_Timer(SelectionTimer::Scan_Bgls, true, 5);
}

void SelectionWindow::Plan_Scan() {
    // Each folder is listed once; the ticks take the names of these listings.
    std::map<std::string, std::vector<std::string>> listings;
    BglFileCount = 0;
    plan_.clear();
    area_files_.assign(static_cast<size_t>(std::max<int16_t>(app_.SceneryAreaCount, 0)), {0, 0});
    std::string folder;  // the folder of the listing in progress, as the ticks go
    for (size_t i = 0; i < area_files_.size(); ++i) {
        const std::string& local = app_.SceneryAreas[i].Local;
        if (local.empty()) continue;
        auto [listing, fresh] = listings.try_emplace(local);
        if (fresh) listing->second = List_Bgl_Files(local);
        BglFileCount += static_cast<int32_t>(listing->second.size());
        // Two consecutive areas naming the same folder: its listing is exhausted already and the
        // second area moves on, so no file is read twice.
        if (local == folder) continue;
        folder = local;
        // The listing gives the names as spelt on disk, so only the folder needs finding.
        const std::string on_disk = Resolved(local);
        area_files_[i].first = plan_.size();
        for (const std::string& name : listing->second)
            plan_.push_back({Join_Path(on_disk, name), To_Lower(local + "\\" + name)});
        area_files_[i].second = plan_.size();
    }
}

void SelectionWindow::Scan_Bgls_Timer() {
    if (!scan_enabled_) return;
    if (AreaIndex >= app_.SceneryAreaCount) {
        Finish_Build();
        return;
    }
    const SceneryArea& area = app_.SceneryAreas[static_cast<size_t>(AreaIndex)];
    if (area.Local.empty()) {
        ++AreaIndex;
        return;
    }
    Set_Status(area.Title);
    if (area.Local != CurrentFolder) {
        CurrentFolder = area.Local;
        const size_t a = static_cast<size_t>(AreaIndex);
        std::tie(listing_next_, listing_end_) = a < area_files_.size() ? area_files_[a] : std::pair<size_t, size_t>{};
    }
    if (listing_next_ < listing_end_) {
        CurrentFile = plan_[listing_next_].CurrentFile;
        Scan_File(listing_next_++);
        view_.Set_Progress(0, BglFileCount + 1, ++progress_value_);
    } else {
        ++AreaIndex;
    }
}

void SelectionWindow::Scan_File(size_t i) {
    // Only files carrying the recognition mark are read whole and decoded.
    FileScan scan = ahead_ ? ahead_->Take(i) : Decode_Scenery_File(app_, plan_[i].Path, CurrentFile, FileBytes_);
    if (scan.TooLarge) {
        // The scan waits while the box is up: its timer would tick inside it.
        Set_Timer(SelectionTimer::Scan_Bgls, false, scan_interval_);
        if (Show_Message(Too_Large_Scenery_File_Message(plan_[i].Path), MessageIcon::Exclamation))
            Set_Timer(SelectionTimer::Scan_Bgls, true, scan_interval_);
    }
    // Appended in order, before the spare element, as the walks append them.
    if (!scan.AirportStarts.empty()) {
        if (db_file_) db_file_->Append(scan.Airports);
        app_.AirportDb.Append_Encoded(std::move(scan.Airports), scan.AirportStarts);
    }
    app_.AirportDbCount += static_cast<int32_t>(scan.AirportStarts.size());
    for (int32_t k = 0; k < scan.AirspaceFileCount; ++k)
        Note_Airspace_File(app_.AirspaceFiles, app_.AirspaceFileListCount, scan.AirspaceFiles[static_cast<size_t>(k)]);
}

void SelectionWindow::Finish_Build() {
    Set_Timer(SelectionTimer::Scan_Bgls, false, 0);
    ahead_.reset();
    FileBytes_.Release();
    // A file that cannot be written is left as it was: the old one, or none.
    std::vector<std::string> unwritten;
    Set_Status("Creating Database Files...");
    const std::unique_ptr<AirportDbFile> db_file = std::move(db_file_);
    if (!(db_file ? db_file->Finish(app_.AirportDb, app_.AirportDbCount)
                  : Write_Airport_Db(Join_Path(app_.AppFolder, kDatabaseFileName), app_.AirportDb,
                                     app_.AirportDbCount)))
        unwritten.push_back(kDatabaseFileName);
    Set_Status("Creating Airspaces Files List...");
    if (!Write_Airspace_Files(Join_Path(app_.AppFolder, kAirspaceListFileName), app_.AirspaceFiles,
                              app_.AirspaceFileListCount))
        unwritten.push_back(kAirspaceListFileName);
    Set_Status("Updating Configuration...");
    if (unwritten.empty()) {
        Store_Counts();
        if (!Show_Message(kDatabaseCreatedMessage, MessageIcon::Information)) return;
    } else {
        // The settings keep the counts of the files still on disk, and the next start builds again.
        std::string names = unwritten[0];
        if (unwritten.size() > 1) names += " and " + unwritten[1];
        if (!Show_Message("The database could not be written: " + names + " in " + app_.AppFolder +
                              " could not be replaced. The airports are listed for this run only; the next start "
                              "builds the database again.",
                          MessageIcon::Exclamation))
            return;
    }
    Set_Status("Adding Airports to List...");
    Fill_Lists();
    app_.DatabaseReady = true;
    app_.FirstRun = false;
    Set_Status("Done");
    view_.Enable_Controls(true);
    progress_value_ = 0;
    view_.Set_Progress(0, BglFileCount + 1, 0);
}

void SelectionWindow::Fill_Lists() {
    if (!view_.Shows_Lists()) return;
    std::vector<std::string> items;
    items.reserve(static_cast<size_t>(std::max(app_.AirportDbCount, 0)));
    for (int32_t i = 0; i < app_.AirportDbCount && static_cast<size_t>(i) < app_.AirportDb.size(); ++i)
        items.push_back(app_.AirportDb.Item_Text(static_cast<size_t>(i)));
    view_.Fill_Lists(items);
}

bool SelectionWindow::Show_Message(const std::string& text, MessageIcon icon) {
    view_.Message_Box(text, icon);
    return !ended_ && !unloaded_;
}

void SelectionWindow::End_Through_Form3() {
    Set_Status("Please wait...");
    app_.AirportDb.Release();
    End_Program();
}

void SelectionWindow::End_Program() {
    ended_ = true;
    view_.End_Program();
}

void SelectionWindow::Command2_Click() { End_Through_Form3(); }

void SelectionWindow::Form_Close() {
    if (status_ == "Done") {
        End_Through_Form3();
        return;
    }
    ahead_.reset();
    db_file_.reset();
    Set_Timer(SelectionTimer::Read_Sceneries_Paths, false, read_paths_interval_);
    Set_Timer(SelectionTimer::Scan_Bgls, false, scan_interval_);
    // While GET AIRPORT opens the chart window (its load may be showing a
    // message), the program goes on with that window: this one goes alone.
    if (chart_opening_) {
        Unload();
        return;
    }
    // During a build the window closes without writing anything: the next start is a first run again.
    End_Program();
}

void SelectionWindow::Unload() {
    if (unloaded_) return;
    unloaded_ = true;
    view_.Unload();
}

// The handler shows no message box: a box naming no airport is no choice.
bool SelectionWindow::Chosen_Airport(int combo, std::string& item) { return view_.Selected_Item(combo, item); }

void SelectionWindow::Command3_Click() {
    std::string departure_text, destination_text;
    if (!Chosen_Airport(1, departure_text) || !Chosen_Airport(2, destination_text)) return;
    view_.Enable_Controls(false);
    Set_Status("Getting Airports Info...");
    Copy_Chosen_Airports(app_, departure_text, destination_text);
    Set_Status("Looking for Airspaces...");
    Search_Airspaces(
        app_, FileBytes_, [this](int maximum, int value) { view_.Set_Progress(0, maximum, value); },
        [this](const std::string& warning) { view_.Message_Box(warning, MessageIcon::Exclamation); });
    Classify_Airspaces(app_.DepartureAirspaces);
    Add_Tracon_Record(app_.DepartureAirport, app_.DepartureAirspaces);
    Classify_Airspaces(app_.DestinationAirspaces);
    Add_Tracon_Record(app_.DestinationAirport, app_.DestinationAirspaces);
    Set_Status("Loading Chart Window...");
    chart_opening_ = true;
    view_.Show_Chart_Window();
    chart_opening_ = false;
    Unload();
}

}  // namespace tarmaq

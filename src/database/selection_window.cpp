#include "database/selection_window.h"

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <map>
#include <optional>
#include <utility>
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
FileScan Decode_Scenery_File_Or_Throw(const AppState& app, const std::string& path, const std::string& current_file,
                                      FileBytes& bytes, const std::function<bool(int64_t)>& may_load) {
    FileScan scan;
    scan.AirspaceFiles.resize(1);
    const LoadResult loaded = Load_If_Marked(path, bytes, may_load);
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

// Memory that cannot be had for a file or its airports is told in the result.
FileScan Decode_Scenery_File(const AppState& app, const std::string& path, const std::string& current_file,
                             FileBytes& bytes, const std::function<bool(int64_t)>& may_load = nullptr) {
    try {
        return Decode_Scenery_File_Or_Throw(app, path, current_file, bytes, may_load);
    } catch (const std::bad_alloc&) {
        bytes.Release();
        FileScan scan;
        scan.OutOfMemory = true;
        return scan;
    }
}

}  // namespace

// Worker threads that decode the plan's files in order of their index, each
// file into its own slot, which the ticks then take in turn. The bytes they
// hold (files read, buffers kept, airports not yet taken) stay within the
// budget: a marked file that does not fit waits for room, except the file
// the ticks wait for, which is read at once (so the most held is the budget
// and one file).
class SelectionWindow::ScanAhead {
public:
    ScanAhead(const AppState& app, const std::vector<PlannedFile>& plan, unsigned threads, size_t budget)
        : slots_(plan.size()), done_(plan.size(), 0), budget_(budget) {
        for (unsigned t = 0; t < std::max(1u, threads); ++t)
            workers_.emplace_back([this, &app, &plan] { Work(app, plan); });
    }
    ~ScanAhead() {
        {
            std::lock_guard<std::mutex> lock(mutex_);
            stop_ = true;
            room_.notify_all();
        }
        for (std::thread& t : workers_) t.join();
    }
    // File i's result, once decoded; each is taken once, in order.
    FileScan Take(size_t i) {
        std::unique_lock<std::mutex> lock(mutex_);
        ready_.wait(lock, [&] { return done_[i] != 0; });
        held_ -= Result_Bytes(slots_[i]);
        taken_ = i + 1;
        room_.notify_all();
        return std::move(slots_[i]);
    }
    size_t Peak_Bytes() {
        std::lock_guard<std::mutex> lock(mutex_);
        return peak_;
    }

private:
    // A buffer this small is kept from file to file; a larger one goes back.
    static constexpr size_t kKeptBuffer = size_t{4} << 20;

    static size_t Result_Bytes(const FileScan& scan) {
        return scan.Airports.capacity() + scan.AirportStarts.capacity() * sizeof(size_t);
    }
    void Hold(size_t n) {
        held_ += n;
        peak_ = std::max(peak_, held_);
    }

    void Work(const AppState& app, const std::vector<PlannedFile>& plan) {
        FileBytes bytes;    // each worker's buffer
        size_t buffer = 0;  // the room it holds
        for (size_t i; !stop_ && (i = next_.fetch_add(1)) < plan.size();) {
            // Room for a marked file before it is read; false when stopping.
            const auto may_load = [&](int64_t size) {
                const size_t need = static_cast<size_t>(std::max<int64_t>(size, 0)) + 1;
                // A buffer kept from an earlier file that is large enough is read into again.
                if (need <= bytes.Bytes.capacity()) return !stop_;
                std::unique_lock<std::mutex> lock(mutex_);
                held_ -= buffer;
                buffer = 0;
                lock.unlock();
                bytes.Release();
                lock.lock();
                // The file the ticks wait for never waits: every file before it is taken.
                room_.wait(lock, [&] { return stop_ || held_ + need <= budget_ || taken_ == i; });
                if (stop_) return false;
                Hold(need);
                buffer = need;
                return true;
            };
            FileScan scan = Decode_Scenery_File(app, plan[i].Path, plan[i].CurrentFile, bytes, may_load);
            const bool keep = buffer <= kKeptBuffer && bytes.Bytes.capacity() >= buffer;
            if (!keep) bytes.Release();
            std::lock_guard<std::mutex> lock(mutex_);
            if (!keep) {
                held_ -= buffer;
                buffer = 0;
                room_.notify_all();
            }
            Hold(Result_Bytes(scan));
            slots_[i] = std::move(scan);
            done_[i] = 1;
            ready_.notify_all();
        }
        std::lock_guard<std::mutex> lock(mutex_);
        held_ -= buffer;
        room_.notify_all();
    }

    std::vector<FileScan> slots_;
    std::vector<char> done_;
    std::mutex mutex_;
    std::condition_variable ready_, room_;
    std::atomic<size_t> next_{0};
    std::atomic<bool> stop_{false};
    const size_t budget_;
    size_t held_ = 0, peak_ = 0;
    size_t taken_ = 0;  // the files the ticks have taken
    std::vector<std::thread> workers_;
};

std::string Too_Large_Scenery_File_Message(const std::string& path) {
    return "The scenery file " + path + " is larger than " + std::to_string(kLargestSceneryFile >> 20) +
           " MB, far beyond any airport or airspace file. It is taken as damaged and not read.";
}

SelectionWindow::SelectionWindow(AppState& app, SelectionView& view, std::vector<std::string> drives)
    : app_(app), view_(view), drives_(std::move(drives)) {}

SelectionWindow::~SelectionWindow() = default;

void SelectionWindow::Decode_Ahead(unsigned threads, size_t budget) {
    if (scan_enabled_ && !ahead_) ahead_ = std::make_unique<ScanAhead>(app_, plan_, threads, budget);
}

size_t SelectionWindow::Decode_Ahead_Peak_Bytes() const { return ahead_ ? ahead_->Peak_Bytes() : peak_ahead_; }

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
    if (retry_ != Retry::None) {
        // Waiting for the app folder: the grid is read already.
        const Retry retry = std::exchange(retry_, Retry::None);
        if (retry == Retry::Load) Normal_Start();
        else First_Run(retry == Retry::AnnouncedBuild);
        return;
    }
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
    DatabaseLoad load;
    {
        // Read while no other Tarmaq writes the files.
        const FolderLock lock = Lock_App_Folder_For_Reading(app_.AppFolder, Patience());
        if (!lock.Held()) {
            Folder_Unavailable(lock, Retry::Load);
            return;
        }
        load = Load_Database(app_, [this](const std::string& status) { Set_Status(status); });
    }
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
    if (!File_Exists(path) || Write_Settings_File(path, app_.Settings, /*create=*/false)) return;
    view_.Message_Box("The settings file " + path + " could not be updated with the database's counts (" +
                          std::to_string(app_.AirportDbCount) + " airports, " +
                          std::to_string(app_.AirspaceFileListCount) + " airspace files): " +
                          Last_Write_Failure().Reason +
                          ". The database is sound: the next start reads it by its own counts.",
                      MessageIcon::Exclamation);
}

void SelectionWindow::Folder_Unavailable(const FolderLock& lock, Retry retry) {
    if (command_line_) {
        outcome_ = lock.Access == FolderAccess::Busy ? SelectionOutcome::FolderBusy : SelectionOutcome::WriteFailed;
        Show_Message(lock.Text(app_.AppFolder) + ".", MessageIcon::Exclamation);
        return;
    }
    retry_ = retry;
    Set_Status(lock.Text(app_.AppFolder) + ". Waiting to try again...");
    Set_Timer(SelectionTimer::Read_Sceneries_Paths, true, 1000);
}

void SelectionWindow::First_Run(bool announce) {
    app_.DatabaseReady = false;
    // One build at a time in the folder, from here to its end.
    // A build does not wait for another build; only a reader waits a moment for another.
    folder_lock_ = Lock_App_Folder_For_Writing(app_.AppFolder);
    if (!folder_lock_.Held()) {
        Folder_Unavailable(folder_lock_, announce ? Retry::AnnouncedBuild : Retry::Build);
        return;
    }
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
        if (!Scan_File(listing_next_++)) return;
        view_.Set_Progress(0, BglFileCount + 1, ++progress_value_);
    } else {
        ++AreaIndex;
    }
}

bool SelectionWindow::Scan_File(size_t i) {
    // Only files carrying the recognition mark are read whole and decoded.
    FileScan scan = ahead_ ? ahead_->Take(i) : Decode_Scenery_File(app_, plan_[i].Path, CurrentFile, FileBytes_);
    if (scan.OutOfMemory) {
        Out_Of_Memory(plan_[i].Path);
        return false;
    }
    if (scan.TooLarge) {
        // The scan waits while the box is up: its timer would tick inside it.
        Set_Timer(SelectionTimer::Scan_Bgls, false, scan_interval_);
        if (Show_Message(Too_Large_Scenery_File_Message(plan_[i].Path), MessageIcon::Exclamation))
            Set_Timer(SelectionTimer::Scan_Bgls, true, scan_interval_);
    }
    try {
        // Appended in order, before the spare element, as the walks append them.
        if (!scan.AirportStarts.empty()) {
            if (db_file_) db_file_->Append(scan.Airports);
            app_.AirportDb.Append_Encoded(std::move(scan.Airports), scan.AirportStarts);
        }
        app_.AirportDbCount += static_cast<int32_t>(scan.AirportStarts.size());
        for (int32_t k = 0; k < scan.AirspaceFileCount; ++k)
            Note_Airspace_File(app_.AirspaceFiles, app_.AirspaceFileListCount,
                               scan.AirspaceFiles[static_cast<size_t>(k)]);
    } catch (const std::bad_alloc&) {
        Out_Of_Memory(plan_[i].Path);
        return false;
    }
    return true;
}

void SelectionWindow::Out_Of_Memory(const std::string& path) {
    Set_Timer(SelectionTimer::Scan_Bgls, false, 0);
    if (ahead_) peak_ahead_ = ahead_->Peak_Bytes();
    ahead_.reset();
    db_file_.reset();  // its temporary file goes: the old database stays
    folder_lock_ = FolderLock{};
    FileBytes_.Release();
    app_.AirportDb.Release();
    app_.AirportDbCount = 0;
    app_.AirspaceFiles.assign(1, std::string());
    app_.AirspaceFileListCount = 0;
    outcome_ = SelectionOutcome::OutOfMemory;
    Set_Status("Not enough memory");
    if (!Show_Message("There is not enough memory to read the scenery file " + path +
                          ". The build stopped; the database files in " + app_.AppFolder +
                          " are as they were before it.",
                      MessageIcon::Exclamation))
        return;
    End_Program();
}

void SelectionWindow::Finish_Build() {
    Set_Timer(SelectionTimer::Scan_Bgls, false, 0);
    if (ahead_) peak_ahead_ = ahead_->Peak_Bytes();
    ahead_.reset();
    FileBytes_.Release();
    // Each file goes to its temporary file first; the three replace the old
    // ones together, the settings last, or not at all.
    Set_Status("Creating Database Files...");
    std::unique_ptr<AirportDbFile> db_file = std::move(db_file_);
    if (!db_file) db_file = std::make_unique<AirportDbFile>(Join_Path(app_.AppFolder, kDatabaseFileName));
    db_file->Finish_Temporary(app_.AirportDb, app_.AirportDbCount);
    Set_Status("Creating Airspaces Files List...");
    FileReplacement list(Join_Path(app_.AppFolder, kAirspaceListFileName));
    Write_Airspace_Files(list, app_.AirspaceFiles, app_.AirspaceFileListCount);
    Set_Status("Updating Configuration...");
    app_.Settings.AirportCount = app_.AirportDbCount;
    app_.Settings.AirspaceFileCount = app_.AirspaceFileListCount;
    std::vector<FileReplacement*> files = {&db_file->Replacement(), &list};
    const std::string settings_path = Join_Path(app_.AppFolder, kSettingsFileName);
    std::optional<FileReplacement> settings;
    bool settings_read = true;
    // The settings file is updated when it is there (the command line makes it).
    if (command_line_ || File_Exists(settings_path)) {
        const auto bytes = Bytes_At_Start(settings_path, Encode_Settings(app_.Settings));
        settings_read = bytes.has_value();
        settings.emplace(settings_path);
        if (bytes) settings->Write(bytes->data(), bytes->size());
        files.push_back(&*settings);
    }
    const CommitResult committed = settings_read ? Commit_Files(app_.AppFolder, files) : CommitResult::NotWritten;
    const std::string failure = Last_Write_Failure().Text();
    folder_lock_ = FolderLock{};
    outcome_ = committed == CommitResult::Done ? SelectionOutcome::Done : SelectionOutcome::WriteFailed;
    if (committed == CommitResult::Done) {
        if (!Show_Message(kDatabaseCreatedMessage, MessageIcon::Information)) return;
    } else if (committed == CommitResult::NotWritten) {
        if (!Show_Message("The database could not be written: " + failure + ". The database files in " +
                              app_.AppFolder + " are as they were before this build; the airports are listed "
                              "for this run only.",
                          MessageIcon::Exclamation))
            return;
    } else {
        if (!Show_Message("The new database could not be put in place: " + failure +
                              ". The airports are listed for this run only; the next start puts the new database "
                              "in place.",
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
    folder_lock_ = FolderLock{};
    retry_ = Retry::None;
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

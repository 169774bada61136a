// The airport database on a generated simulator folder of the size of a real
// one (24,000 airports in 1,000 airport files, 3,000 unmarked scenery files,
// 20 boundary files): the whole first-run build, the normal start from its
// first tick to "Done", the database load alone and GET AIRPORT's airspace
// search for one pair, each beside the time to merely read the same files'
// bytes from the page cache; and the peak memory of the load.
//
// The folder is generated once per run into a temporary folder (under a
// second) and built once before the benchmarks that need the database.
#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <malloc.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <memory>

#include "app/app_state.h"
#include "database/airspace_classification.h"
#include "database/airspace_search.h"
#include "database/database_files.h"
#include "database/selection_window.h"
#include "io/file_io.h"
#include "io/path_resolver.h"
#include "scenery/recognition_mark.h"
#include "testing/big_sim_folder.h"
#include "testing/headless_selection.h"
#include "testing/temp_folder.h"

extern char** environ;

namespace {

using namespace tarmaq;
namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

double Seconds_Since(Clock::time_point start) { return std::chrono::duration<double>(Clock::now() - start).count(); }

struct World {
    testing::TempFolder Folder;
    std::string Sim = Folder / "FS2002";
    std::string App = Folder / "app";
    testing::BigSimFacts Facts;
    double GenerationSeconds = 0;
    // Everything the build reads, as spelt on disk: scenery.cfg and magdec.bgl,
    // the area files with the mark (read whole) and those without (mark only).
    std::vector<std::string> SetupFiles, MarkedFiles, UnmarkedFiles;
    // The normal start's files, and the listed airspace files as the search finds them.
    std::vector<std::string> LoadFiles, AirspaceFiles;
    // The program state after a normal start, copied into each search.
    AppState Loaded;
    std::string Error;

    World() {
        const Clock::time_point start = Clock::now();
        auto facts = testing::Write_Big_Sim_Folder(Sim, {});
        GenerationSeconds = Seconds_Since(start);
        fs::create_directories(App);
        if (!facts) {
            Error = "the simulator folder could not be written";
            return;
        }
        Facts = *facts;
        SetupFiles = {*Resolve_Path(Sim + "/scenery.cfg"), *Resolve_Path(Sim + "/scenery/magdec.bgl")};
        for (const auto& e : fs::recursive_directory_iterator(Sim)) {
            const std::string path = e.path().string();
            if (!e.is_regular_file() || e.path().parent_path().filename() != "scenery") continue;
            (Has_Recognition_Mark(path) ? MarkedFiles : UnmarkedFiles).push_back(path);
        }
        AppState built;
        testing::HeadlessSelectionView view;
        if (!testing::Start_First_Run(built, App, Sim)) {
            Error = "the first run could not start";
            return;
        }
        SelectionWindow window(built, view, {"/"});
        view.Run(window);
        if (view.Status != "Done" || built.AirportDbCount != Facts.AirportCount) {
            Error = "the build did not find every airport";
            return;
        }
        LoadFiles = {Join_Path(App, kDatabaseFileName), Join_Path(App, kAirspaceListFileName)};
        for (int32_t i = 0; i < built.AirspaceFileListCount; ++i)
            AirspaceFiles.push_back(Resolved(built.AirspaceFiles[static_cast<size_t>(i)]));
        testing::HeadlessSelectionView list;
        if (!testing::Start_Normal(Loaded, App)) {
            Error = "the normal start became a first run";
            return;
        }
        SelectionWindow load(Loaded, list, {"/"});
        list.Run(load);
        if (list.Status != "Done") Error = "the normal start did not reach Done";
    }
};

World& The_World() {
    static World world;
    return world;
}

// Skips the benchmark when the world could not be made; otherwise hands it out.
World* World_For(benchmark::State& state) {
    World& w = The_World();
    if (!w.Error.empty()) {
        state.SkipWithError(w.Error.c_str());
        return nullptr;
    }
    state.counters["generation_s"] = w.GenerationSeconds;
    return &w;
}

int64_t Size_Of(const std::vector<std::string>& files) {
    int64_t bytes = 0;
    std::error_code ec;
    for (const std::string& f : files) bytes += static_cast<int64_t>(fs::file_size(f, ec));
    return bytes;
}

// Reads each file whole; the number of bytes read.
int64_t Read_Files(const std::vector<std::string>& files) {
    int64_t bytes = 0;
    for (const std::string& f : files) {
        auto contents = Read_Whole_File(f);
        if (!contents) return -1;
        bytes += static_cast<int64_t>(contents->size());
        benchmark::DoNotOptimize(contents->data());
    }
    return bytes;
}

// Reads the four bytes of the mark of each file.
int64_t Read_Marks(const std::vector<std::string>& files) {
    int64_t bytes = 0;
    for (const std::string& f : files) {
        std::unique_ptr<std::FILE, int (*)(std::FILE*)> file(std::fopen(f.c_str(), "rb"), &std::fclose);
        unsigned char mark[4];
        if (!file || std::fseek(file.get(), kRecognitionMarkOffset, SEEK_SET) != 0 ||
            std::fread(mark, 1, 4, file.get()) != 4)
            return -1;
        benchmark::DoNotOptimize(mark);
        bytes += 4;
    }
    return bytes;
}

void Report_Bytes(benchmark::State& state, int64_t bytes_per_iteration, size_t files) {
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * bytes_per_iteration);
    state.counters["MB"] = static_cast<double>(bytes_per_iteration) / 1e6;
    state.counters["files"] = static_cast<double>(files);
}

// The whole first-run build: the selection window from its first tick,
// through one Scan_Bgls tick per scenery file, to "Done" with both lists
// filled and the database files written.
void BM_FirstRunBuild(benchmark::State& state) {
    World* w = World_For(state);
    if (!w) return;
    for (auto _ : state) {
        auto app = std::make_unique<AppState>();
        testing::HeadlessSelectionView view;
        if (!testing::Start_First_Run(*app, w->App, w->Sim)) state.SkipWithError("the first run could not start");
        const Clock::time_point start = Clock::now();
        SelectionWindow window(*app, view, {"/"});
        view.Run(window);
        state.SetIterationTime(Seconds_Since(start));
        if (view.Status != "Done" || app->AirportDbCount != w->Facts.AirportCount)
            state.SkipWithError("the build did not find every airport");
    }
    state.counters["airports"] = w->Facts.AirportCount;
    Report_Bytes(state, Size_Of(w->SetupFiles) + Size_Of(w->MarkedFiles) + 4 * static_cast<int64_t>(w->UnmarkedFiles.size()),
                 w->MarkedFiles.size() + w->UnmarkedFiles.size());
}
BENCHMARK(BM_FirstRunBuild)->UseManualTime()->MinTime(3)->Unit(benchmark::kMillisecond);

// Baseline: every scenery file read whole.
void BM_ReadAllSceneryBytes(benchmark::State& state) {
    World* w = World_For(state);
    if (!w) return;
    int64_t bytes = 0;
    for (auto _ : state)
        bytes = Read_Files(w->SetupFiles) + Read_Files(w->MarkedFiles) + Read_Files(w->UnmarkedFiles);
    Report_Bytes(state, bytes, w->MarkedFiles.size() + w->UnmarkedFiles.size());
}
BENCHMARK(BM_ReadAllSceneryBytes)->UseRealTime()->MinTime(3)->Unit(benchmark::kMillisecond);

// Baseline: what the build needs: the files with the mark whole, only the
// mark of the others.
void BM_ReadBuildBytes(benchmark::State& state) {
    World* w = World_For(state);
    if (!w) return;
    int64_t bytes = 0;
    for (auto _ : state)
        bytes = Read_Files(w->SetupFiles) + Read_Files(w->MarkedFiles) + Read_Marks(w->UnmarkedFiles);
    Report_Bytes(state, bytes, w->MarkedFiles.size() + w->UnmarkedFiles.size());
}
BENCHMARK(BM_ReadBuildBytes)->UseRealTime()->MinTime(3)->Unit(benchmark::kMillisecond);

// A view that notes when the status reads "Done".
class TimedView : public testing::HeadlessSelectionView {
public:
    Clock::time_point DoneAt;
    void Set_Status(const std::string& text) override {
        if (text == "Done") DoneAt = Clock::now();
        HeadlessSelectionView::Set_Status(text);
    }
};

// A normal start, from the first Read_Sceneries_Paths tick (magnetic
// variation, database, airspace-file list, both lists filled) to "Done".
void BM_NormalStartToDone(benchmark::State& state) {
    World* w = World_For(state);
    if (!w) return;
    for (auto _ : state) {
        auto app = std::make_unique<AppState>();
        auto view = std::make_unique<TimedView>();
        if (!testing::Start_Normal(*app, w->App)) state.SkipWithError("the normal start became a first run");
        SelectionWindow window(*app, *view, {"/"});
        window.Form_Load();
        const Clock::time_point start = Clock::now();
        window.Read_Sceneries_Paths_Timer();
        state.SetIterationTime(std::chrono::duration<double>(view->DoneAt - start).count());
        if (view->Status != "Done" || view->Combo1.size() != static_cast<size_t>(w->Facts.AirportCount))
            state.SkipWithError("the normal start did not list every airport");
    }
    state.counters["airports"] = w->Facts.AirportCount;
    Report_Bytes(state, Size_Of(w->LoadFiles) + Size_Of({w->SetupFiles[1]}), w->LoadFiles.size() + 1);
}
BENCHMARK(BM_NormalStartToDone)->UseManualTime()->MinTime(2)->Unit(benchmark::kMillisecond);

// The load alone: all_fs_airports.dat and world_airspaces.lst read into the
// program state. The heap the loaded database keeps is counted too.
void BM_LoadDatabase(benchmark::State& state) {
    World* w = World_For(state);
    if (!w) return;
    double retained = 0;
    for (auto _ : state) {
        auto app = std::make_unique<AppState>();
        if (!testing::Start_Normal(*app, w->App)) state.SkipWithError("the normal start became a first run");
        const size_t before = mallinfo2().uordblks;
        const Clock::time_point start = Clock::now();
        DbReadResult db = Read_Airport_Db(w->LoadFiles[0], app->AirportDbCount, app->AirportDb);
        DbReadResult list = Read_Airspace_Files(w->LoadFiles[1], app->AirspaceFileListCount, app->AirspaceFiles);
        state.SetIterationTime(Seconds_Since(start));
        retained = static_cast<double>(mallinfo2().uordblks - before) / 1e6;
        if (db != DbReadResult::Ok || list != DbReadResult::Ok) state.SkipWithError("the database could not be read");
    }
    state.counters["retained_MB"] = retained;
    Report_Bytes(state, Size_Of(w->LoadFiles), w->LoadFiles.size());
}
BENCHMARK(BM_LoadDatabase)->UseManualTime()->MinTime(2)->Unit(benchmark::kMillisecond);

// Baseline of the load: the two database files read whole.
void BM_ReadDatabaseBytes(benchmark::State& state) {
    World* w = World_For(state);
    if (!w) return;
    int64_t bytes = 0;
    for (auto _ : state) bytes = Read_Files(w->LoadFiles);
    Report_Bytes(state, bytes, w->LoadFiles.size());
}
BENCHMARK(BM_ReadDatabaseBytes)->UseRealTime()->MinTime(2)->Unit(benchmark::kMillisecond);

// Baseline of the normal start: the same with magdec.bgl.
void BM_ReadNormalStartBytes(benchmark::State& state) {
    World* w = World_For(state);
    if (!w) return;
    int64_t bytes = 0;
    for (auto _ : state) bytes = Read_Files(w->LoadFiles) + Read_Files({w->SetupFiles[1]});
    Report_Bytes(state, bytes, w->LoadFiles.size() + 1);
}
BENCHMARK(BM_ReadNormalStartBytes)->UseRealTime()->MinTime(2)->Unit(benchmark::kMillisecond);

// The data steps of GET AIRPORT for the benchmark pair, each iteration on a
// fresh copy of the loaded state: range(0) 1 includes copying the two
// airports out of the database and releasing it, 0 only the airspace search
// with its classification and terminal-area records.
void BM_GetAirportSearch(benchmark::State& state) {
    World* w = World_For(state);
    if (!w) return;
    const bool with_copy = state.range(0) != 0;
    AppState chosen = w->Loaded;
    Copy_Chosen_Airports(chosen, w->Facts.DepartureItem, w->Facts.DestinationItem);
    int32_t found = 0;
    for (auto _ : state) {
        auto app = std::make_unique<AppState>(with_copy ? w->Loaded : chosen);
        if (!with_copy) app->AirspaceFiles = w->Loaded.AirspaceFiles;
        FileBytes file;
        const Clock::time_point start = Clock::now();
        if (with_copy) Copy_Chosen_Airports(*app, w->Facts.DepartureItem, w->Facts.DestinationItem);
        Search_Airspaces(*app, file, nullptr);
        Classify_Airspaces(app->DepartureAirspaces);
        Add_Tracon_Record(app->DepartureAirport, app->DepartureAirspaces);
        Classify_Airspaces(app->DestinationAirspaces);
        Add_Tracon_Record(app->DestinationAirport, app->DestinationAirspaces);
        state.SetIterationTime(Seconds_Since(start));
        found = app->DepartureAirspaces.Count + app->DestinationAirspaces.Count;
    }
    // Each list: the planted airspaces and its terminal-area record.
    if (found != w->Facts.AirspacesAroundDeparture + w->Facts.AirspacesAroundDestination + 2)
        state.SkipWithError("the search did not find the planted airspaces");
    state.counters["airspaces"] = found;
    Report_Bytes(state, Size_Of(w->AirspaceFiles), w->AirspaceFiles.size());
}
BENCHMARK(BM_GetAirportSearch)->ArgName("copy")->Arg(1)->Arg(0)->UseManualTime()->MinTime(1)->Unit(benchmark::kMillisecond);

// Baseline of the search: the listed airspace files read whole.
void BM_ReadAirspaceFileBytes(benchmark::State& state) {
    World* w = World_For(state);
    if (!w) return;
    int64_t bytes = 0;
    for (auto _ : state) bytes = Read_Files(w->AirspaceFiles);
    Report_Bytes(state, bytes, w->AirspaceFiles.size());
}
BENCHMARK(BM_ReadAirspaceFileBytes)->UseRealTime()->Unit(benchmark::kMillisecond);

// The peak resident memory of a process, in kB, that runs tarmaq-cli with
// words; -1 when it cannot be run or fails.
long Peak_Rss_Of_Cli(const std::vector<std::string>& words) {
    const std::string cli = fs::read_symlink("/proc/self/exe").parent_path() / "tools/tarmaq-cli/tarmaq-cli";
    std::vector<std::string> args = {cli};
    args.insert(args.end(), words.begin(), words.end());
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, cli.c_str(), &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0) return -1;
    int status = 0;
    rusage usage{};
    if (wait4(pid, &status, 0, &usage) != pid || !WIFEXITED(status) || WEXITSTATUS(status) != 0) return -1;
    return usage.ru_maxrss;
}

// The peak memory of the load, in a process of its own: tarmaq-cli loads the
// database as a normal start does (and lists no airport), beside the same
// program that loads nothing.
void BM_LoadPeakMemory(benchmark::State& state) {
    World* w = World_For(state);
    if (!w) return;
    long load = -1, idle = -1;
    for (auto _ : state) {
        load = Peak_Rss_Of_Cli({"--app", w->App, "airports", "no such airport"});
        idle = Peak_Rss_Of_Cli({"--help"});
    }
    if (load < 0 || idle < 0) {
        state.SkipWithError("tarmaq-cli could not be run beside the benchmarks");
        return;
    }
    state.counters["peak_MB"] = static_cast<double>(load) / 1024;
    state.counters["idle_MB"] = static_cast<double>(idle) / 1024;
    state.counters["load_MB"] = static_cast<double>(load - idle) / 1024;
    state.counters["db_MB"] = static_cast<double>(Size_Of(w->LoadFiles)) / (1024 * 1024);
}
BENCHMARK(BM_LoadPeakMemory)->Iterations(3)->UseRealTime()->Unit(benchmark::kMillisecond);

}  // namespace

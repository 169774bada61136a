// The airport database on a generated simulator folder of the size of a real
// one (24,000 airports in 1,000 airport files, 3,000 scenery files without the
// recognition mark, 20 boundary files): the whole first-run build, the normal
// start from its first tick to "Done", the database load alone and GET
// AIRPORT's airspace search for one pair, each beside the time to merely read
// the same files' bytes from the page cache; and the peak memory of the load.
//
// The folder is generated once per run into a temporary folder (in about a
// second) and built once before the first benchmark.
#include <benchmark/benchmark.h>

#include <malloc.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>
#include <thread>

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
#include "plain_read.h"

namespace {

using namespace tarmaq;
namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

double Seconds_Since(Clock::time_point start) { return std::chrono::duration<double>(Clock::now() - start).count(); }

// Hands the free heap back to the system and starts the clock. Every timed
// step then finds its memory as fresh as a program that has just started
// would: the first touch of each page costs what it costs there, and how much
// free memory earlier benchmarks happened to leave cannot change a figure
// (reading the database into memory that is already mapped takes a fraction of
// the time).
Clock::time_point Cold_Start() {
    malloc_trim(0);
    return Clock::now();
}

// Files as spelt on disk that a step reads: some whole, some only for the
// four bytes of their recognition mark.
struct ReadSet {
    std::vector<std::string> Whole, MarkOnly;

    size_t Files() const { return Whole.size() + MarkOnly.size(); }
    int64_t Bytes() const {
        int64_t bytes = 4 * static_cast<int64_t>(MarkOnly.size());
        std::error_code ec;
        for (const std::string& f : Whole) bytes += static_cast<int64_t>(fs::file_size(f, ec));
        return bytes;
    }
};

struct World {
    testing::TempFolder Folder;
    std::string Sim = Folder / "FS2002";
    std::string App = Folder / "app";
    testing::BigSimFacts Facts;
    double GenerationSeconds = 0;
    // The build: scenery.cfg, magdec.bgl and the area files with the mark
    // whole, the others for their mark; AllScenery: every one of them whole.
    ReadSet Build, AllScenery;
    // The database files; the same with magdec.bgl; the listed airspace files.
    ReadSet Load, NormalStart, Search;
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
        const std::string magdec = *Resolve_Path(Sim + "/scenery/magdec.bgl");
        Build.Whole = {*Resolve_Path(Sim + "/scenery.cfg"), magdec};
        for (const auto& e : fs::recursive_directory_iterator(Sim)) {
            const std::string path = e.path().string();
            if (!e.is_regular_file() || e.path().parent_path().filename() != "scenery") continue;
            (Has_Recognition_Mark(path) ? Build.Whole : Build.MarkOnly).push_back(path);
        }
        AllScenery.Whole = Build.Whole;
        AllScenery.Whole.insert(AllScenery.Whole.end(), Build.MarkOnly.begin(), Build.MarkOnly.end());

        AppState built;
        testing::HeadlessSelectionView view;
        SelectionWindow window(built, view, {"/"});
        if (!testing::Start_First_Run(built, App, Sim)) {
            Error = "the first run could not start";
            return;
        }
        view.Run(window);
        if (view.Status != "Done" || built.AirportDbCount != Facts.AirportCount) {
            Error = "the build did not find every airport";
            return;
        }
        Load.Whole = {Join_Path(App, kDatabaseFileName), Join_Path(App, kAirspaceListFileName)};
        NormalStart.Whole = {Load.Whole[0], Load.Whole[1], magdec};
        for (int32_t i = 0; i < built.AirspaceFileListCount; ++i)
            Search.Whole.push_back(Resolved(built.AirspaceFiles[static_cast<size_t>(i)]));

        testing::HeadlessSelectionView list;
        SelectionWindow load(Loaded, list, {"/"});
        if (!testing::Start_Normal(Loaded, App)) {
            Error = "the normal start became a first run";
            return;
        }
        list.Run(load);
        if (list.Status != "Done") Error = "the normal start did not reach Done";
    }
};

// Skips the benchmark when the world could not be made; otherwise hands it out.
World* World_For(benchmark::State& state) {
    static World world;
    if (!world.Error.empty()) {
        state.SkipWithError(world.Error.c_str());
        return nullptr;
    }
    state.counters["generation_s"] = world.GenerationSeconds;
    return &world;
}

void Report(benchmark::State& state, const ReadSet& set) {
    const int64_t bytes = set.Bytes();
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * bytes);
    state.counters["MB"] = static_cast<double>(bytes) / 1e6;
    state.counters["files"] = static_cast<double>(set.Files());
}

// Reads the files of a set as plainly as can be, as cat reads: each whole
// file through one reused buffer, each mark by one read of four bytes. False
// when one fails.
bool Read_Plainly(const ReadSet& set) {
    bench::PlainReader reader;
    for (const std::string& f : set.Whole)
        if (reader.Whole(f) < 0) return false;
    for (const std::string& f : set.MarkOnly)
        if (!reader.Four_At(f, kRecognitionMarkOffset)) return false;
    benchmark::DoNotOptimize(reader.Buffer());
    return true;
}

// The baselines: the bytes of a set merely read.
void BM_ReadBytes(benchmark::State& state, ReadSet World::*set) {
    World* w = World_For(state);
    if (!w) return;
    for (auto _ : state) {
        const Clock::time_point start = Cold_Start();
        if (!Read_Plainly(w->*set)) state.SkipWithError("a file could not be read");
        state.SetIterationTime(Seconds_Since(start));
    }
    Report(state, w->*set);
}
BENCHMARK_CAPTURE(BM_ReadBytes, AllScenery, &World::AllScenery)->UseManualTime()->MinTime(3)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_ReadBytes, Build, &World::Build)->UseManualTime()->MinTime(3)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_ReadBytes, NormalStart, &World::NormalStart)->UseManualTime()->MinTime(2)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_ReadBytes, Load, &World::Load)->UseManualTime()->MinTime(2)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_ReadBytes, Search, &World::Search)->UseManualTime()->Unit(benchmark::kMillisecond);

// The whole first-run build: the selection window from its first tick,
// through one Scan_Bgls tick per scenery file, to "Done" with the database
// files written and both lists filled. With ahead 0 each tick decodes its own
// file, as the window does; with 1 the files are decoded ahead on a thread
// per core, as tarmaq-cli does.
void BM_FirstRunBuild(benchmark::State& state) {
    World* w = World_For(state);
    if (!w) return;
    const unsigned threads = state.range(0) != 0 ? std::max(1u, std::thread::hardware_concurrency()) : 0;
    for (auto _ : state) {
        auto app = std::make_unique<AppState>();
        testing::HeadlessSelectionView view;
        SelectionWindow window(*app, view, {"/"});
        if (!testing::Start_First_Run(*app, w->App, w->Sim)) state.SkipWithError("the first run could not start");
        const Clock::time_point start = Cold_Start();
        window.Form_Load();
        while (view.ReadPathsTimer) window.Read_Sceneries_Paths_Timer();
        if (threads > 0) window.Decode_Ahead(threads);
        while (view.ScanTimer) window.Scan_Bgls_Timer();
        state.SetIterationTime(Seconds_Since(start));
        if (view.Status != "Done" || app->AirportDbCount != w->Facts.AirportCount)
            state.SkipWithError("the build did not find every airport");
    }
    state.counters["airports"] = w->Facts.AirportCount;
    Report(state, w->Build);
}
BENCHMARK(BM_FirstRunBuild)->ArgName("ahead")->Arg(0)->Arg(1)->UseManualTime()->MinTime(3)->Unit(benchmark::kMillisecond);

// A view that notes when the status reads "Done".
class TimedView : public testing::HeadlessSelectionView {
public:
    Clock::time_point DoneAt;
    void Set_Status(const std::string& text) override {
        if (text == "Done") DoneAt = Clock::now();
        HeadlessSelectionView::Set_Status(text);
    }
};

// A normal start, from the start of the first Read_Sceneries_Paths tick
// (magnetic variation, database, airspace-file list, both lists filled) to
// "Done".
void BM_NormalStartToDone(benchmark::State& state) {
    World* w = World_For(state);
    if (!w) return;
    for (auto _ : state) {
        auto app = std::make_unique<AppState>();
        auto view = std::make_unique<TimedView>();
        SelectionWindow window(*app, *view, {"/"});
        if (!testing::Start_Normal(*app, w->App)) state.SkipWithError("the normal start became a first run");
        window.Form_Load();
        const Clock::time_point start = Cold_Start();
        window.Read_Sceneries_Paths_Timer();
        state.SetIterationTime(std::chrono::duration<double>(view->DoneAt - start).count());
        if (view->Status != "Done" || view->Combo1.size() != static_cast<size_t>(w->Facts.AirportCount))
            state.SkipWithError("the normal start did not list every airport");
    }
    state.counters["airports"] = w->Facts.AirportCount;
    Report(state, w->NormalStart);
}
BENCHMARK(BM_NormalStartToDone)->UseManualTime()->MinTime(2)->Unit(benchmark::kMillisecond);

// The load alone: all_fs_airports.dat and world_airspaces.lst read into the
// program state.
void BM_LoadDatabase(benchmark::State& state) {
    World* w = World_For(state);
    if (!w) return;
    for (auto _ : state) {
        auto app = std::make_unique<AppState>();
        if (!testing::Start_Normal(*app, w->App)) state.SkipWithError("the normal start became a first run");
        const Clock::time_point start = Cold_Start();
        DbReadResult db = Read_Airport_Db(w->Load.Whole[0], app->AirportDbCount, app->AirportDb);
        DbReadResult list = Read_Airspace_Files(w->Load.Whole[1], app->AirspaceFileListCount, app->AirspaceFiles);
        state.SetIterationTime(Seconds_Since(start));
        if (db != DbReadResult::Ok || list != DbReadResult::Ok) state.SkipWithError("the database could not be read");
    }
    Report(state, w->Load);
}
BENCHMARK(BM_LoadDatabase)->UseManualTime()->MinTime(2)->Unit(benchmark::kMillisecond);

// The data steps of GET AIRPORT for the benchmark pair, each iteration on a
// fresh copy of the loaded state: with copy 1 from copying the two airports
// out of the database and releasing it, with copy 0 only the airspace search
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
        const Clock::time_point start = Cold_Start();
        if (with_copy) Copy_Chosen_Airports(*app, w->Facts.DepartureItem, w->Facts.DestinationItem);
        Search_Airspaces(*app, file, nullptr);
        Classify_Airspaces(app->DepartureAirspaces);
        Add_Tracon_Record(app->DepartureAirport, app->DepartureAirspaces);
        Classify_Airspaces(app->DestinationAirspaces);
        Add_Tracon_Record(app->DestinationAirport, app->DestinationAirspaces);
        state.SetIterationTime(Seconds_Since(start));
        found = app->DepartureAirspaces.Count + app->DestinationAirspaces.Count;
    }
    // Each list: the airspaces around its airport and its terminal-area record.
    if (found != w->Facts.AirspacesAroundDeparture + w->Facts.AirspacesAroundDestination + 2)
        state.SkipWithError("the search did not find the airspaces around the pair");
    state.counters["airspaces"] = found;
    Report(state, w->Search);
}
BENCHMARK(BM_GetAirportSearch)->ArgName("copy")->Arg(1)->Arg(0)->UseManualTime()->MinTime(1)->Unit(benchmark::kMillisecond);

// A field of /proc/self/status in kB ("VmRSS", "VmHWM"); -1 when absent.
long Status_Kb(const std::string& field) {
    std::unique_ptr<std::FILE, int (*)(std::FILE*)> f(std::fopen("/proc/self/status", "r"), &std::fclose);
    if (!f) return -1;
    char line[256];
    while (std::fgets(line, sizeof line, f.get()))
        if (std::strncmp(line, field.c_str(), field.size()) == 0 && line[field.size()] == ':')
            return std::strtol(line + field.size() + 1, nullptr, 10);
    return -1;
}

// Resident memory around one load, in kB: before it, its peak, after it.
struct LoadMemory {
    long Before = -1, Peak = -1, After = -1;
};

// Runs the load in a child process, so that neither the memory this process
// holds nor its high-water mark hides what the load needs: the child hands its
// free heap back to the system, restarts its high-water mark from what it
// holds, loads, and reports. whole_tick: the normal start's whole first tick
// (magdec.bgl, the database files, both lists filled) instead of the two
// database files alone.
LoadMemory Measure_Load(const World& w, bool whole_tick) {
    LoadMemory m;
    int fds[2];
    if (pipe(fds) != 0) return m;
    const pid_t pid = fork();
    if (pid == 0) {
        close(fds[0]);
        auto app = std::make_unique<AppState>();
        testing::HeadlessSelectionView view;
        SelectionWindow window(*app, view, {"/"});
        bool ok = testing::Start_Normal(*app, w.App);
        window.Form_Load();
        malloc_trim(0);
        std::FILE* clear = std::fopen("/proc/self/clear_refs", "w");
        ok = ok && clear && std::fputs("5", clear) >= 0;  // 5: the high-water mark starts again from here
        if (clear) ok = std::fclose(clear) == 0 && ok;
        LoadMemory r;
        r.Before = Status_Kb("VmRSS");
        if (whole_tick) {
            window.Read_Sceneries_Paths_Timer();
            ok = ok && view.Status == "Done";
        } else {
            ok = ok && Read_Airport_Db(w.Load.Whole[0], app->AirportDbCount, app->AirportDb) == DbReadResult::Ok &&
                 Read_Airspace_Files(w.Load.Whole[1], app->AirspaceFileListCount, app->AirspaceFiles) ==
                     DbReadResult::Ok;
        }
        r.Peak = Status_Kb("VmHWM");
        r.After = Status_Kb("VmRSS");
        if (!ok) r = LoadMemory{};
        const bool sent = write(fds[1], &r, sizeof r) == static_cast<ssize_t>(sizeof r);
        _exit(sent ? 0 : 1);
    }
    close(fds[1]);
    if (pid > 0 && read(fds[0], &m, sizeof m) != static_cast<ssize_t>(sizeof m)) m = LoadMemory{};
    close(fds[0]);
    int status = 0;
    if (pid > 0) waitpid(pid, &status, 0);
    return m;
}

// The peak memory of the load beside the size of the database files: with
// whole_tick 0 the load alone, with 1 the normal start's first tick to "Done".
// The time is that of the child process.
void BM_LoadPeakMemory(benchmark::State& state) {
    World* w = World_For(state);
    if (!w) return;
    LoadMemory m;
    for (auto _ : state) m = Measure_Load(*w, state.range(0) != 0);
    if (m.Before < 0 || m.Peak < m.Before) {
        state.SkipWithError("the load's memory could not be measured");
        return;
    }
    // In MB of 10^6 bytes, as the other figures.
    state.counters["peak_MB"] = static_cast<double>(m.Peak - m.Before) * 1024 / 1e6;
    state.counters["kept_MB"] = static_cast<double>(m.After - m.Before) * 1024 / 1e6;
    state.counters["files_MB"] = static_cast<double>(w->Load.Bytes()) / 1e6;
}
BENCHMARK(BM_LoadPeakMemory)->ArgName("whole_tick")->Arg(0)->Arg(1)->Iterations(1)->UseRealTime()->Unit(benchmark::kMillisecond);

}  // namespace

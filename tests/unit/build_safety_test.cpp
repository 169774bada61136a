// A build that is stopped, runs out of disk or memory, or meets another
// build in the same app folder keeps the user's database and says so.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <thread>

#include "app/app_state.h"
#include "app/settings_file.h"
#include "app/start_up.h"
#include "cli_commands.h"
#include "database/database_commit.h"
#include "database/database_files.h"
#include "database/selection_window.h"
#include "io/file_io.h"
#include "testing/big_sim_folder.h"
#include "testing/failing_file_layer.h"
#include "testing/headless_selection.h"
#include "testing/sim_folder_writer.h"
#include "testing/cli_run.h"
#include "testing/temp_folder.h"

namespace tarmaq {
namespace {

namespace fs = std::filesystem;
using testing::TempFolder;

using testing::Cli;
using testing::CliResult;

// A first run that builds from sim into app, as tarmaq-cli build starts it.
AppState First_Run_State(const std::string& app, const std::string& sim) {
    AppState state;
    state.AppFolder = app;
    state.FirstRun = true;
    state.ScanSceneryFlag = 1;
    state.SimFolder = sim;
    state.Settings = Default_Settings(sim, 1);
    return state;
}

// The app folder's files, every one of them by name.
using FolderFiles = std::map<std::string, std::vector<uint8_t>>;

FolderFiles Files_Of(const std::string& folder) {
    FolderFiles files;
    for (const auto& e : fs::directory_iterator(folder))
        files[e.path().filename().string()] = Read_Whole_File(e.path().string()).value_or(std::vector<uint8_t>{});
    return files;
}

void Put_Files(const std::string& folder, const FolderFiles& files) {
    fs::remove_all(folder);
    fs::create_directories(folder);
    for (const auto& [name, bytes] : files) ASSERT_TRUE(Write_Whole_File(folder + "/" + name, bytes));
}

// Two simulator folders of different airports, the database of the first
// built into the app folder (the user's), and the files each build gives.
struct BuildSafety : ::testing::Test {
    TempFolder dir;
    std::string old_sim = dir / "old-fs2002", new_sim = dir / "new-fs2002", app = dir / "app";
    FolderFiles old_files, new_files;
    std::string old_list, new_list;  // what "airports" prints for each

    static testing::BigSimShape Shape(int32_t airports, uint64_t seed) {
        testing::BigSimShape shape;
        shape.AirportCount = airports;
        shape.LargeAirportCount = airports / 20;
        shape.AirportFileCount = 30;
        shape.UnmarkedFileCount = 20;
        shape.UnmarkedSizeScale = 0.01;
        shape.BoundaryFileCount = 3;
        shape.AirspaceEntryCount = 100;
        shape.AreaCount = 4;
        shape.Seed = seed;
        return shape;
    }

    void SetUp() override {
        ASSERT_TRUE(testing::Write_Big_Sim_Folder(old_sim, Shape(600, 1)));
        ASSERT_TRUE(testing::Write_Big_Sim_Folder(new_sim, Shape(900, 2)));
        fs::create_directories(app);
        ASSERT_EQ(Cli({"--app", app, "build", new_sim}).code, 0);
        new_files = Files_Of(app);
        new_list = Cli({"--app", app, "airports"}).out;
        fs::remove_all(app);
        fs::create_directories(app);
        ASSERT_EQ(Cli({"--app", app, "build", old_sim}).code, 0);
        old_files = Files_Of(app);
        old_list = Cli({"--app", app, "airports"}).out;
        ASSERT_EQ(old_files.size(), 3u);  // the three files and nothing else
        ASSERT_NE(old_list, new_list);
    }

    // What the folder holds once the next command has read it: "old", "new",
    // or what went wrong.
    std::string Next_Command_Reads() const {
        const CliResult r = Cli({"--app", app, "airports"});
        const FolderFiles now = Files_Of(app);
        if (r.code != 0) return "no database: " + r.err;
        if (r.out == old_list && now == old_files) return "old";
        if (r.out == new_list && now == new_files) return "new";
        std::string names;
        for (const auto& [name, bytes] : now) names += " " + name;
        return "a mix:" + names;
    }
};

// A file layer that stops the process dead before its chosen operation, as
// a power cut or a kill would; it counts the operations before that.
class KillingFileLayer : public FileLayer {
public:
    explicit KillingFileLayer(int kill_at) : kill_at_(kill_at) {}
    int Operations = 0;

    std::unique_ptr<WritableFile> Create(const std::string& path) override {
        Step();
        auto real = System_File_Layer().Create(path);
        if (!real) return nullptr;
        return std::make_unique<File>(*this, std::move(real));
    }
    bool Rename_Over(const std::string& from, const std::string& to) override {
        Step();
        return System_File_Layer().Rename_Over(from, to);
    }
    bool Remove(const std::string& path) override {
        Step();
        return System_File_Layer().Remove(path);
    }

private:
    void Step() {
        if (++Operations == kill_at_) raise(SIGKILL);
    }
    class File : public WritableFile {
    public:
        File(KillingFileLayer& layer, std::unique_ptr<WritableFile> real) : layer_(layer), real_(std::move(real)) {}
        bool Write(const uint8_t* data, size_t n) override {
            layer_.Step();
            return real_->Write(data, n);
        }
        bool Flush_To_Disk() override {
            layer_.Step();
            return real_->Flush_To_Disk();
        }
        bool Close() override {
            layer_.Step();
            return real_->Close();
        }

    private:
        KillingFileLayer& layer_;
        std::unique_ptr<WritableFile> real_;
    };
    const int kill_at_;
};

// Runs fn in a child process; its exit status as waitpid gives it.
template <class Fn>
int In_Child(Fn fn) {
    std::fflush(nullptr);
    const pid_t pid = fork();
    if (pid == 0) {
        const int code = fn();
        std::fflush(nullptr);
        _exit(code);
    }
    int status = 0;
    waitpid(pid, &status, 0);
    return status;
}

// Killed before each file operation of the build in turn, from its first to
// its last, the build leaves the old database or the new one, and the next
// command reads it whole with nothing else left in the folder.
TEST_F(BuildSafety, AKillBeforeAnyFileOperationOfTheBuildLeavesTheOldDatabaseOrTheNew) {
    int operations = 0;
    {
        KillingFileLayer counting(0);
        testing::UseFileLayer use(counting);
        ASSERT_EQ(Cli({"--app", app, "build", new_sim}).code, 0);
        operations = counting.Operations;
    }
    ASSERT_EQ(Files_Of(app), new_files);
    ASSERT_GT(operations, 20);
    std::map<std::string, int> outcomes;
    for (int k = 1; k <= operations; ++k) {
        SCOPED_TRACE("killed before operation " + std::to_string(k) + " of " + std::to_string(operations));
        Put_Files(app, old_files);
        const int status = In_Child([&] {
            KillingFileLayer killing(k);
            Use_File_Layer(&killing);
            return Cli({"--app", app, "build", new_sim}).code;
        });
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << status;
        const std::string read = Next_Command_Reads();
        ++outcomes[read];
        EXPECT_TRUE(read == "old" || read == "new") << read;
    }
    std::printf("[ killed ] %d moments: %d old, %d new\n", operations, outcomes["old"], outcomes["new"]);
    EXPECT_GT(outcomes["old"], 0);
    EXPECT_GT(outcomes["new"], 0);
}

#ifdef TARMAQ_CLI_EXE
pid_t Start_Cli(const std::vector<std::string>& args, const std::string& err_file) {
    std::fflush(nullptr);
    const pid_t pid = fork();
    if (pid == 0) {
        std::vector<std::string> words = {TARMAQ_CLI_EXE};
        words.insert(words.end(), args.begin(), args.end());
        std::vector<char*> argv;
        for (auto& w : words) argv.push_back(w.data());
        argv.push_back(nullptr);
        std::freopen("/dev/null", "w", stdout);
        std::freopen(err_file.c_str(), "w", stderr);
        execv(argv[0], argv.data());
        _exit(127);
    }
    return pid;
}

int Wait_Code(pid_t pid) {
    int status = 0;
    waitpid(pid, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

// The real program killed at moments spread over its build, the end of the
// build and its commit included.
TEST_F(BuildSafety, TheProgramKilledAtMomentsAcrossItsBuildLeavesTheOldDatabaseOrTheNew) {
    Put_Files(app, old_files);
    const auto started = std::chrono::steady_clock::now();
    ASSERT_EQ(Wait_Code(Start_Cli({"--app", app, "build", new_sim}, dir / "err.txt")), 0);
    const auto whole = std::chrono::steady_clock::now() - started;
    constexpr int kKills = 40;
    std::map<std::string, int> outcomes;
    int killed = 0;
    for (int i = 0; i < kKills; ++i) {
        Put_Files(app, old_files);
        const pid_t pid = Start_Cli({"--app", app, "build", new_sim}, dir / "err.txt");
        std::this_thread::sleep_for(whole * (i + 1) / kKills);
        kill(pid, SIGKILL);
        killed += Wait_Code(pid) == 128 + SIGKILL;
        const std::string read = Next_Command_Reads();
        ++outcomes[read];
        EXPECT_TRUE(read == "old" || read == "new") << "kill " << i << ": " << read;
    }
    std::printf("[ killed ] %d runs (%d killed before they ended): %d old, %d new\n", kKills, killed,
                outcomes["old"], outcomes["new"]);
    EXPECT_GT(killed, 0);
}

// Two builds of different folders started together into one app folder: one
// builds, the other says the folder is taken and exits with its own code; the
// database is the builder's, whole.
TEST_F(BuildSafety, TwoBuildsAtOnceGiveOneBuildersDatabaseAndOneClearRefusal) {
    constexpr int kRounds = 10;
    int refused = 0;
    for (int round = 0; round < kRounds; ++round) {
        Put_Files(app, old_files);
        const pid_t a = Start_Cli({"--app", app, "build", new_sim}, dir / "a.txt");
        const pid_t b = Start_Cli({"--app", app, "build", round % 2 ? old_sim : new_sim}, dir / "b.txt");
        const int code_a = Wait_Code(a), code_b = Wait_Code(b);
        for (auto [code, file] : {std::pair{code_a, "a.txt"}, std::pair{code_b, "b.txt"}}) {
            const auto err = Read_Whole_File(dir / file).value_or(std::vector<uint8_t>{});
            const std::string said(err.begin(), err.end());
            EXPECT_TRUE(code == 0 || code == cli::kExitFolderBusy) << code << " " << said;
            if (code == cli::kExitFolderBusy) {
                ++refused;
                EXPECT_EQ(said, "Another Tarmaq is building the database in " + app + ".\n");
            }
        }
        const std::string read = Next_Command_Reads();
        EXPECT_TRUE(read == "old" || read == "new") << read;
        // The old folder's build leaves the old database; the new one's the new.
        if (code_a == 0 && code_b != 0) EXPECT_EQ(read, "new");
    }
    std::printf("[ at once ] %d rounds, %d builds refused\n", kRounds, refused);
}
#endif

// A disk that fills, or a device that goes, at any step of writing any of
// the three files: the build says which file and why, exits with the write
// failure's code and prints no counts; the user's database stays whole.
TEST_F(BuildSafety, AWriteThatFailsAtAnyStepOfAnyFileIsSaidWithItsReasonAndCostsNothing) {
    using testing::FileStep;
    struct Case {
        FileStep step;
        const char* reason;
    };
    const Case cases[] = {{FileStep::Create, "No space left on device"},
                          {FileStep::Write, "No space left on device"},
                          {FileStep::Flush, "Input/output error"},
                          {FileStep::Close, "Input/output error"},
                          {FileStep::Rename, "Input/output error"}};
    for (const Case& c : cases) {
        for (const char* name : {kDatabaseFileName, kAirspaceListFileName, kSettingsFileName}) {
            SCOPED_TRACE(std::string(name) + " at step " + std::to_string(static_cast<int>(c.step)));
            Put_Files(app, old_files);
            testing::FailingFileLayer layer;
            layer.FailAt = c.step;
            layer.BytesBeforeFailure = 20;  // each file is longer
            const std::string temp = Replacement_Path(app + "/" + name);
            layer.Fails = [temp](const std::string& p) { return p == temp; };
            CliResult r;
            {
                testing::UseFileLayer use(layer);
                r = Cli({"--app", app, "build", new_sim});
            }
            EXPECT_EQ(layer.Failures, 1);
            EXPECT_EQ(r.code, cli::kExitWriteFailed);
            EXPECT_EQ(r.out, "");
            const bool replacing = c.step == FileStep::Rename;
            EXPECT_NE(r.err.find(app + "/" + name + (replacing ? " could not be replaced (" : " could not be written (") +
                                 c.reason + ")"),
                      std::string::npos)
                << r.err;
            // Before the commit the old files stay; a file that cannot take its
            // place is put there by the next command, which then reads the new database.
            EXPECT_EQ(Next_Command_Reads(), replacing ? "new" : "old") << r.err;
        }
    }
}

// While another Tarmaq holds the folder, the command line says so and stops;
// the window waits, says why, and goes on once the folder is free.
TEST_F(BuildSafety, AFolderAnotherTarmaqBuildsInIsRefusedByTheCommandLineAndAwaitedByTheWindow) {
    {
        // Readers share the folder; a build waits for them.
        const FolderLock reader = Lock_App_Folder_For_Reading(app);
        ASSERT_TRUE(reader.Held());
        const CliResult list = Cli({"--app", app, "airports"});
        EXPECT_EQ(list.code, 0) << list.err;
        EXPECT_EQ(list.out, old_list);
        EXPECT_EQ(Cli({"--app", app, "build", new_sim}).code, cli::kExitFolderBusy);
    }
    EXPECT_EQ(Files_Of(app), old_files);
    std::optional<FolderLock> other = Lock_App_Folder_For_Writing(app);
    ASSERT_TRUE(other->Held());
    const std::string busy = "Another Tarmaq is building the database in " + app;
    const CliResult build = Cli({"--app", app, "build", new_sim});
    EXPECT_EQ(build.code, cli::kExitFolderBusy);
    EXPECT_EQ(build.err, busy + ".\n");
    EXPECT_EQ(build.out, "");
    const CliResult list = Cli({"--app", app, "airports"});
    EXPECT_EQ(list.code, cli::kExitFolderBusy);
    EXPECT_EQ(list.err, busy + ".\n");

    for (bool first_run : {true, false}) {
        SCOPED_TRACE(first_run ? "a build" : "a normal start");
        if (!other) other = Lock_App_Folder_For_Writing(app);
        AppState state;
        if (first_run) ASSERT_TRUE(testing::Start_First_Run(state, app, new_sim));
        else ASSERT_TRUE(testing::Start_Normal(state, app));
        testing::HeadlessSelectionView view;
        SelectionWindow window(state, view, {"/"});
        window.Form_Load();
        window.Read_Sceneries_Paths_Timer();
        EXPECT_EQ(view.Status, busy + ". Waiting to try again...");
        EXPECT_TRUE(view.ReadPathsTimer);
        EXPECT_FALSE(view.ScanTimer);
        window.Read_Sceneries_Paths_Timer();  // still taken
        EXPECT_EQ(view.Status, busy + ". Waiting to try again...");
        EXPECT_TRUE(view.Messages.empty());
        other.reset();
        while (view.ReadPathsTimer) window.Read_Sceneries_Paths_Timer();
        while (view.ScanTimer) window.Scan_Bgls_Timer();
        EXPECT_EQ(view.Status, "Done");
        EXPECT_EQ(view.Combo1.size(), 900u);
    }
    EXPECT_EQ(Next_Command_Reads(), "new");
}

// What a build killed before its commit left (its temporary files) goes at
// the next start; a commit it left half done is finished there.
TEST_F(BuildSafety, TheNextStartRemovesALeftoverTemporaryFileAndFinishesALeftCommit) {
    for (bool committed : {false, true}) {
        SCOPED_TRACE(committed ? "the commit mark written" : "no commit mark");
        Put_Files(app, old_files);
        for (const char* name : {kDatabaseFileName, kAirspaceListFileName, kSettingsFileName})
            ASSERT_TRUE(Write_Whole_File(Replacement_Path(app + "/" + name), new_files.at(name)));
        if (committed) {
            // The database was put in place; the list and the settings were not.
            ASSERT_TRUE(System_File_Layer().Rename_Over(Replacement_Path(app + "/" + kDatabaseFileName),
                                                        app + "/" + kDatabaseFileName));
            const std::string mark = "all_fs_airports.dat\nworld_airspaces.lst\ntmq_config.cfg\n";
            ASSERT_TRUE(Write_Whole_File(app + "/" + kCommitMarkFileName, std::vector<uint8_t>(mark.begin(), mark.end())));
        }
        AppState state;
        state.AppFolder = app;
        const StartOutcome start = Start_Program(state);
        EXPECT_EQ(start.Next, StartWindow::SelectionWindow);
        EXPECT_EQ(Files_Of(app), committed ? new_files : old_files);
    }
}

// The decode-ahead holds no more file bytes than its budget at once, and one
// file beyond it at most (the file the ticks wait for).
TEST_F(BuildSafety, TheDecodeAheadHoldsAtMostItsBudget) {
    // Twelve marked files of 5 MB each, sparse, decoded by eight workers within 12 MB.
    testing::SimFolder f;
    testing::SimArea area{"Big", "Scenery\\Big", "Scenery/Big/Scenery", {}};
    f.Areas = {area};
    const std::string sim = dir / "big";
    ASSERT_TRUE(testing::Write_Sim_Folder(sim, f));
    const std::vector<uint8_t> marked = testing::Empty_Bgl();
    for (int i = 0; i < 12; ++i) {
        const std::string path = sim + "/Scenery/Big/Scenery/big" + std::to_string(i) + ".bgl";
        ASSERT_TRUE(Write_Whole_File(path, marked));
        fs::resize_file(path, 5 << 20);
    }
    AppState state;
    ASSERT_TRUE(testing::Start_First_Run(state, app, sim));
    testing::HeadlessSelectionView view;
    SelectionWindow window(state, view, {"/"});
    window.Form_Load();
    while (view.ReadPathsTimer) window.Read_Sceneries_Paths_Timer();
    constexpr size_t kBudget = size_t{12} << 20;
    window.Decode_Ahead(8, kBudget);
    while (view.ScanTimer) window.Scan_Bgls_Timer();
    EXPECT_EQ(view.Status, "Done");
    EXPECT_GE(window.Decode_Ahead_Peak_Bytes(), size_t{5} << 20);  // it held files
    EXPECT_LE(window.Decode_Ahead_Peak_Bytes(), kBudget + (size_t{5} << 20) + 1);
}

#if defined(__SANITIZE_ADDRESS__)
#define TARMAQ_NO_ADDRESS_LIMIT 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define TARMAQ_NO_ADDRESS_LIMIT 1
#endif
#endif

// Sixteen marked files of 128 MB (sparse: no disk is used) for the build's
// memory tests.
std::string Write_Huge_Marked_Files(const TempFolder& dir) {
    testing::SimFolder f;
    f.Areas = {{"Huge", "Scenery\\Huge", "Scenery/Huge/Scenery", {}}};
    const std::string sim = dir / "huge";
    if (!testing::Write_Sim_Folder(sim, f)) return "";
    const std::vector<uint8_t> marked = testing::Empty_Bgl();
    for (int i = 0; i < 16; ++i) {
        const std::string path = sim + "/Scenery/Huge/Scenery/huge" + std::to_string(i) + ".bgl";
        if (!Write_Whole_File(path, marked)) return "";
        fs::resize_file(path, size_t{128} << 20);
    }
    return sim;
}

void Limit_Address_Space(rlim_t bytes) {
    const rlimit limit{bytes, bytes};
    setrlimit(RLIMIT_AS, &limit);
}

// What the machine's virtual memory in use is now, in bytes.
size_t Address_Space_In_Use() {
    std::ifstream statm("/proc/self/statm");
    size_t pages = 0;
    statm >> pages;
    return pages * static_cast<size_t>(sysconf(_SC_PAGESIZE));
}

// With the address space of a 32-bit process (2 GB), sixteen decode workers
// build sixteen 128 MB files: they wait for room instead of each reading one.
TEST_F(BuildSafety, SixteenFilesOf128MbBuildWithinTwoGigabytesOfAddressSpace) {
#ifdef TARMAQ_NO_ADDRESS_LIMIT
    GTEST_SKIP() << "the address sanitizer cannot run under an address-space limit";
#endif
    const std::string sim = Write_Huge_Marked_Files(dir);
    ASSERT_FALSE(sim.empty());
    Put_Files(app, old_files);
    const int status = In_Child([&] {
        Limit_Address_Space(rlim_t{2} << 30);
        AppState state = First_Run_State(app, sim);
        testing::HeadlessSelectionView view;
        SelectionWindow window(state, view, {"/"});
        window.Use_Command_Line_Rules();
        window.Form_Load();
        while (view.ReadPathsTimer) window.Read_Sceneries_Paths_Timer();
        window.Decode_Ahead(16);
        while (view.ScanTimer) window.Scan_Bgls_Timer();
        for (const std::string& m : view.Messages) std::fprintf(stderr, "%s\n", m.c_str());
        return window.Outcome() == SelectionOutcome::Done ? 0 : 10 + static_cast<int>(window.Outcome());
    });
    ASSERT_TRUE(WIFEXITED(status)) << "ended by signal " << WTERMSIG(status);
    EXPECT_EQ(WEXITSTATUS(status), 0);
    // An empty database of the sixteen files, in place of the old one.
    AppState state;
    ASSERT_TRUE(testing::Start_Normal(state, app));
    EXPECT_EQ(state.AirportDbCount, 0);
}

// Where even one file cannot be had in memory, the build says which and
// stops; the old database stays.
TEST_F(BuildSafety, AFileThatDoesNotFitInMemoryIsSaidAndTheOldDatabaseStays) {
#ifdef TARMAQ_NO_ADDRESS_LIMIT
    GTEST_SKIP() << "the address sanitizer cannot run under an address-space limit";
#endif
    const std::string sim = Write_Huge_Marked_Files(dir);
    ASSERT_FALSE(sim.empty());
    Put_Files(app, old_files);
    const std::string said = dir / "said.txt";
    const int status = In_Child([&] {
        Limit_Address_Space(Address_Space_In_Use() + (size_t{64} << 20));
        // No decode-ahead threads here: the ticks read each file themselves.
        AppState state = First_Run_State(app, sim);
        testing::HeadlessSelectionView view;
        SelectionWindow window(state, view, {"/"});
        window.Use_Command_Line_Rules();
        view.Run(window);
        const std::string text = view.Messages.empty() ? "" : view.Messages.back() + "\n";
        Write_Whole_File(said, std::vector<uint8_t>(text.begin(), text.end()));
        return window.Outcome() == SelectionOutcome::OutOfMemory ? 0 : 1;
    });
    ASSERT_TRUE(WIFEXITED(status)) << "ended by signal " << WTERMSIG(status);
    EXPECT_EQ(WEXITSTATUS(status), 0);
    const auto text = Read_Whole_File(said).value_or(std::vector<uint8_t>{});
    const std::string message(text.begin(), text.end());
    const std::string start = "There is not enough memory to read the scenery file " + sim + "/Scenery/Huge/Scenery/huge",
                      end = ".bgl. The build stopped; the database files in " + app + " are as they were before it.\n";
    EXPECT_EQ(message.substr(0, start.size()), start) << message;
    ASSERT_GE(message.size(), end.size());
    EXPECT_EQ(message.substr(message.size() - end.size()), end) << message;
    EXPECT_EQ(Next_Command_Reads(), "old");
}

// Each outcome of the command line has its own exit code, and --help lists them.
TEST(CliExitCodes, EachOutcomeHasItsOwnCodeAndTheHelpListsThem) {
    const std::pair<int, const char*> codes[] = {
        {0, "0  success"},
        {1, "1  no database, a damaged database, or nothing found"},
        {2, "2  a bad command line, or a folder without fs2002.exe"},
        {cli::kExitRouteNoConnection, "3  route: the taxiway network does not connect"},
        {cli::kExitWriteFailed, "4  a file of the database could not be written or put in place"},
        {cli::kExitFolderBusy, "5  another Tarmaq is building the database in the app folder"},
        {cli::kExitOutOfMemory, "6  not enough memory to build the database; the old database is kept"},
    };
    const std::string help = cli::kHelpText;
    for (size_t i = 0; i < std::size(codes); ++i) {
        EXPECT_EQ(codes[i].first, static_cast<int>(i));
        EXPECT_NE(help.find(codes[i].second), std::string::npos) << codes[i].second;
    }
}

}  // namespace
}  // namespace tarmaq

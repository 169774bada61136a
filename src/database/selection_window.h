// Behaviour of the airport selection window Form3 "Choosing an airport": the
// database load or build cut into timer ticks, the two airport lists, GET
// AIRPORT and the ending rules. The Windows form and the command line both
// drive this class through a SelectionView.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "app/message_box.h"
#include "database/database_commit.h"
#include "scenery/file_bytes.h"

namespace tarmaq {

struct AppState;
class AirportDbFile;
struct AirportRecord;

// What one scenery file adds to the database build: its airports, encoded as
// the database file holds them (and where each begins), and whether it holds
// airspace boundaries (its path listed, with the spare entry).
struct FileScan {
    std::vector<uint8_t> Airports;
    std::vector<size_t> AirportStarts;
    std::vector<std::string> AirspaceFiles;
    int32_t AirspaceFileCount = 0;
    // Marked, but too large to be read: the tick says so.
    bool TooLarge = false;
    // Memory for the file or its airports could not be had: the build stops.
    bool OutOfMemory = false;
};

// What a window's database load or build came to, for the command line.
enum class SelectionOutcome {
    Running,
    Done,
    // Another Tarmaq has the app folder; the command line stops there.
    FolderBusy,
    // A file of the database could not be written or put in place.
    WriteFailed,
    // A scenery file, or the database, did not fit in memory; nothing was written.
    OutOfMemory,
};

// The most bytes of scenery files the decode-ahead holds at once, read or
// decoded and not yet taken by a tick; a file larger than what is left waits
// for room, unless it is the file the ticks wait for, which is read at once.
inline constexpr size_t kDecodeAheadBudget = sizeof(void*) >= 8 ? size_t{256} << 20 : size_t{64} << 20;

enum class SelectionTimer { Read_Sceneries_Paths, Scan_Bgls };

class SelectionView {
public:
    virtual ~SelectionView() = default;
    // Text1, repainted at once.
    virtual void Set_Status(const std::string& text) = 0;
    // Combo1, Combo2, Command3 and Command2 together.
    virtual void Enable_Controls(bool enabled) = 0;
    // ProgressBar1, repainted at once.
    virtual void Set_Progress(int minimum, int maximum, int value) = 0;
    // Adds the item texts to Combo1 and Combo2 (both get the same items).
    virtual void Fill_Lists(const std::vector<std::string>& items) = 0;
    // False for a view without the boxes: their items are then not made.
    virtual bool Shows_Lists() const { return true; }
    virtual void Message_Box(const std::string& text, MessageIcon icon) = 0;
    virtual void Set_Timer(SelectionTimer timer, bool enabled, unsigned interval_ms) = 0;
    // The text of the airport item Combo1 (combo 1) or Combo2 (combo 2)
    // names. False when it names none; text is then what the box shows.
    virtual bool Selected_Item(int combo, std::string& text) = 0;
    virtual void Show_Chart_Window() = 0;
    virtual void Unload() = 0;
    virtual void End_Program() = 0;
};

// What both airport boxes show until the user types or chooses.
inline constexpr const char* kComboPrompt = "[Type and select an airport from the list]";

inline constexpr const char* kFirstRunMessage =
    "This is the first time you run this program. Now this program will create a database file of all the "
    "airports of the FS2002 world. This process can take a few minutes, please wait.";
inline constexpr const char* kDatabaseCreatedMessage =
    "The Database File was created successfully!. Now this program will add all airports to the list, please "
    "wait.";

// The warning for a marked scenery file longer than any facility file, which
// is taken as damaged and not read.
std::string Too_Large_Scenery_File_Message(const std::string& path);

// The list item text of an airport: Name (ICAO).
struct AirportRecord;
std::string Airport_Item_Text(const AirportRecord& airport);

class SelectionWindow {
public:
    // drives: the machine's drive list as a drive list control shows it
    // ("c: [label]"); on Linux the single root.
    SelectionWindow(AppState& app, SelectionView& view, std::vector<std::string> drives);
    ~SelectionWindow();

    // Decodes the build's scenery files ahead, in order, on worker threads
    // (threads of them), while each Scan_Bgls tick still takes its own file
    // in turn: the ticks, their texts and the database stay exactly as they
    // are. For the command line, which has no window to keep answering. Call
    // once the build has started (Scan_Bgls enabled).
    void Decode_Ahead(unsigned threads, size_t budget = kDecodeAheadBudget);
    // The most bytes the decode-ahead held at once, in this build.
    size_t Decode_Ahead_Peak_Bytes() const;
    // The command line's ways: the build writes the settings file even where
    // there is none (it has no setup window), and an app folder that another
    // Tarmaq has is said once rather than waited for.
    void Use_Command_Line_Rules() { command_line_ = true; }
    SelectionOutcome Outcome() const { return outcome_; }

    void Form_Load();
    void Read_Sceneries_Paths_Timer();
    void Scan_Bgls_Timer();
    void Command2_Click();
    // GET AIRPORT. A box that names no airport (its prompt, nothing, or a
    // typed text that finds none) is no choice: nothing happens, silently.
    void Command3_Click();
    // The window is being closed by the user. At "Done" the program ends;
    // while GET AIRPORT opens the chart window the window goes alone, and the
    // program goes on with the chart; otherwise (a build) the program ends.
    void Form_Close();

    const std::string& Status() const { return status_; }
    bool Timer_Enabled(SelectionTimer t) const;
    // Scan state, for the command line's progress display.
    int32_t Bgl_File_Count() const { return BglFileCount; }
    int Progress_Value() const { return progress_value_; }

private:
    void Set_Status(const std::string& text);
    void Set_Timer(SelectionTimer t, bool enabled, unsigned interval);
    void Normal_Start();
    // The database build, announced with the first-run message on a first run;
    // a rebuild of a damaged database has said why already.
    void First_Run(bool announce);
    void Finish_Build();
    // The build stops for want of memory while reading path; nothing is written.
    void Out_Of_Memory(const std::string& path);
    // What waits for the app folder: the window tries again each second with
    // the status saying why; the command line stops.
    enum class Retry { None, Load, Build, AnnouncedBuild };
    void Folder_Unavailable(const FolderLock& lock, Retry retry);
    // The window never blocks on the folder: its timer tries again.
    std::chrono::milliseconds Patience() const {
        return command_line_ ? kCommandPatience : std::chrono::milliseconds(0);
    }
    // Puts the database's counts into Settings and the settings file, saying so
    // when the file is there but cannot be written.
    void Store_Counts();
    void Fill_Lists();
    // The files the build's ticks take, in order, found when it starts.
    void Plan_Scan();
    // Entry i of the plan, decoded here or ahead, added to the database.
    // False when the build stopped there.
    bool Scan_File(size_t i);
    void End_Through_Form3();
    void End_Program();
    // A message box, whose loop runs while it shows. False when the window
    // went meanwhile (closed, or the program ended): the caller stops there.
    bool Show_Message(const std::string& text, MessageIcon icon);
    // The window goes; the view hears of it once.
    void Unload();
    // The airport item the box names (true), else no choice.
    bool Chosen_Airport(int combo, std::string& item);

    AppState& app_;
    SelectionView& view_;
    std::vector<std::string> drives_;

    int16_t AreaIndex = 0;
    int32_t BglFileCount = 0;
    std::string CurrentFolder;
    std::string CurrentFile;
    FileBytes FileBytes_;
    struct PlannedFile {
        std::string Path;         // as spelt on disk
        std::string CurrentFile;  // as the program names it
    };
    std::vector<PlannedFile> plan_;
    // Per area, its files in the plan: those of its folder's listing, none
    // when it has no folder or the area before it listed the same one.
    std::vector<std::pair<size_t, size_t>> area_files_;
    size_t listing_next_ = 0, listing_end_ = 0;  // the listing in progress
    class ScanAhead;
    std::unique_ptr<ScanAhead> ahead_;
    size_t peak_ahead_ = 0;
    // The database file being written as the scan goes.
    std::unique_ptr<AirportDbFile> db_file_;
    // The app folder, held for writing from the build's start to its end.
    FolderLock folder_lock_;
    Retry retry_ = Retry::None;
    bool command_line_ = false;
    SelectionOutcome outcome_ = SelectionOutcome::Running;

    std::string status_;
    int progress_value_ = 0;
    bool read_paths_enabled_ = false, scan_enabled_ = false;
    // The window went (alone, or with the program): nothing of it starts again.
    bool chart_opening_ = false, unloaded_ = false, ended_ = false;
    unsigned read_paths_interval_ = 1000, scan_interval_ = 5;
};

}  // namespace tarmaq

// The app folder's three files written as one: the lock that lets one Tarmaq
// at a time write them, and the commit that puts a build's new files in place
// of the old ones so that, whenever the process is stopped, the folder holds
// either the old database or the new one.
//
// A build writes each new file under its temporary name (the file's name and
// ".tmp") and flushes it to the disk. Only once all of them are there does it
// write the commit mark, tmq_database.commit, which names them; then it
// renames each over its file and removes the mark. Whoever takes the folder
// next finds either no mark, and removes the temporary files (the old
// database stays), or the mark, and finishes the renames it names (the new
// database). No start reads the files while a mark is there.
#pragma once

#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "app/settings_file.h"
#include "io/file_io.h"

namespace tarmaq {

inline constexpr const char* kFolderLockFileName = "tmq_folder.lock";
inline constexpr const char* kCommitMarkFileName = "tmq_database.commit";

enum class FolderAccess {
    Held,
    // Another Tarmaq is building, or writing the files, in the folder.
    Busy,
    // The lock could not be taken, or a commit left by a build that was
    // stopped could not be finished: Failure says why.
    Failed,
};

// The app folder's lock, held for as long as this object lives (and never
// beyond the process).
struct FolderLock {
    FolderAccess Access = FolderAccess::Failed;
    std::string Failure;  // for Failed: a sentence naming the file and the system's reason
    std::unique_ptr<FileLock> Lock;
    // Failed in finishing a stopped build's commit, not in taking the lock.
    bool Settling = false;
    bool Held() const { return Access == FolderAccess::Held; }
    // What the user is told when it is not held.
    std::string Text(const std::string& folder) const;
};

// How long a command, which has no window to wait in, waits for a folder
// another Tarmaq holds for a moment (a reader, a settings write).
inline constexpr std::chrono::milliseconds kCommandPatience{1000};

// For a build or any write of the three files: the exclusive lock, and what a
// build stopped earlier left settled (its commit finished or its temporary
// files removed) before the lock is handed on. Tried again for patience
// while another holds the folder.
FolderLock Lock_App_Folder_For_Writing(const std::string& folder,
                                       std::chrono::milliseconds patience = std::chrono::milliseconds(0));
// For reading the three files: a lock shared with other readers, which
// excludes writers; what a stopped build left is settled first. A folder
// where no lock file can be made (a read-only one) is read without a lock,
// when no commit waits to be finished there.
FolderLock Lock_App_Folder_For_Reading(const std::string& folder,
                                       std::chrono::milliseconds patience = std::chrono::milliseconds(0));

// "Another Tarmaq is building the database in FOLDER".
std::string Folder_Busy_Text(const std::string& folder);

enum class CommitResult {
    Done,
    // Nothing was put in place: the folder holds the old files.
    NotWritten,
    // The mark is written but a file could not be put in place: the next
    // start finishes the commit.
    Unfinished,
};

// Puts the replacements' files in place as one, in order; call with the
// folder locked for writing. Each replacement holds its file's new bytes,
// finished or not. Last_Write_Failure says what failed.
CommitResult Commit_Files(const std::string& folder, const std::vector<FileReplacement*>& files);

// Write_Config_File with the settings file's folder locked for writing; a
// folder another Tarmaq has is a failed write (Last_Write_Failure says so).
bool Write_Settings_File(const std::string& path, const SettingsRecord& settings, bool create);

}  // namespace tarmaq

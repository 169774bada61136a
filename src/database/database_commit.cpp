#include "database/database_commit.h"

#include "app/settings_file.h"
#include "database/database_files.h"

#include <thread>

namespace tarmaq {

namespace {

constexpr std::chrono::milliseconds kLockRetry{25};

// The files a commit may name, in the order it puts them in place.
const char* const kCommittedFiles[] = {kDatabaseFileName, kAirspaceListFileName, kSettingsFileName};

std::vector<std::string> Mark_Names(const std::vector<uint8_t>& bytes) {
    std::vector<std::string> names;
    std::string name;
    for (uint8_t b : bytes) {
        if (b != '\n') {
            name += static_cast<char>(b);
        } else if (!name.empty()) {
            names.push_back(std::move(name));
            name.clear();
        }
    }
    return names;
}

bool Known_File(const std::string& name) {
    for (const char* f : kCommittedFiles)
        if (name == f) return true;
    return false;
}

// Finishes the commit a stopped build left, or removes what it wrote before
// its commit. False, with Failure set, when a file cannot be put in place.
bool Settle(const std::string& folder, std::string& failure) {
    const std::string mark = Join_Path(folder, kCommitMarkFileName);
    FileLayer& layer = Current_File_Layer();
    // A mark that was being written is no mark.
    if (File_Exists(Replacement_Path(mark))) layer.Remove(Replacement_Path(mark));
    if (File_Exists(mark)) {
        const auto bytes = Read_Whole_File(mark);
        if (!bytes) {
            failure = "The commit mark " + mark + " cannot be read (" + Last_File_Error() + ")";
            return false;
        }
        for (const std::string& name : Mark_Names(*bytes)) {
            if (!Known_File(name)) continue;
            const std::string path = Join_Path(folder, name);
            if (File_Exists(Replacement_Path(path)) && !Put_Temporary_In_Place(path)) {
                failure = "The new database in " + folder + " could not be put in place: " +
                          Last_Write_Failure().Text();
                return false;
            }
        }
        if (!layer.Remove(mark)) {
            failure = "The commit mark " + mark + " could not be removed (" + Last_File_Error() + ")";
            return false;
        }
    }
    for (const char* name : kCommittedFiles) {
        const std::string temp = Replacement_Path(Join_Path(folder, name));
        if (File_Exists(temp)) layer.Remove(temp);
    }
    return true;
}

// Whether a stopped build left anything: its commit mark (marked), or temporary files.
bool Leftovers(const std::string& folder, bool& marked) {
    marked = File_Exists(Join_Path(folder, kCommitMarkFileName));
    bool any = marked || File_Exists(Replacement_Path(Join_Path(folder, kCommitMarkFileName)));
    for (const char* name : kCommittedFiles) any = any || File_Exists(Replacement_Path(Join_Path(folder, name)));
    return any;
}

FolderLock Take(const std::string& folder, bool exclusive) {
    FolderLock lock;
    LockResult result = LockResult::Failed;
    lock.Lock = Current_File_Layer().Lock(Join_Path(folder, kFolderLockFileName), exclusive, result);
    lock.Access = result == LockResult::Held ? FolderAccess::Held
                  : result == LockResult::Busy ? FolderAccess::Busy
                                               : FolderAccess::Failed;
    if (lock.Access == FolderAccess::Failed)
        lock.Failure = "The lock file " + Join_Path(folder, kFolderLockFileName) + " could not be opened (" +
                       Last_File_Error() + ")";
    return lock;
}

}  // namespace

std::string Folder_Busy_Text(const std::string& folder) {
    return "Another Tarmaq is building the database in " + folder;
}

std::string FolderLock::Text(const std::string& folder) const {
    if (Access == FolderAccess::Busy) return Folder_Busy_Text(folder);
    return Failure;
}

FolderLock Lock_App_Folder_For_Writing(const std::string& folder, std::chrono::milliseconds patience) {
    const auto give_up = std::chrono::steady_clock::now() + patience;
    for (;;) {
        FolderLock lock = Take(folder, /*exclusive=*/true);
        if (lock.Held() && !Settle(folder, lock.Failure)) {
            lock.Access = FolderAccess::Failed;
            lock.Settling = true;
            lock.Lock.reset();
        }
        if (lock.Access != FolderAccess::Busy || std::chrono::steady_clock::now() >= give_up) return lock;
        std::this_thread::sleep_for(kLockRetry);
    }
}

FolderLock Lock_App_Folder_For_Reading(const std::string& folder, std::chrono::milliseconds patience) {
    const auto give_up = std::chrono::steady_clock::now() + patience;
    for (;;) {
        bool marked = false;
        const bool leftovers = Leftovers(folder, marked);
        FolderLock lock = Take(folder, /*exclusive=*/false);
        if (lock.Access == FolderAccess::Failed && !marked) {
            // No lock file can be made here, so no Tarmaq writes here either.
            lock.Access = FolderAccess::Held;
            lock.Failure.clear();
        }
        if (lock.Held() && !leftovers) return lock;
        if (lock.Held()) {
            // A build stopped here: what it left is settled first, when no other reader is at it.
            lock.Lock.reset();
            FolderLock writer = Lock_App_Folder_For_Writing(folder, std::chrono::milliseconds(0));
            if (writer.Access != FolderAccess::Busy) return writer;
            // Its temporary files alone change nothing that is read.
            if (!marked && (lock = Take(folder, /*exclusive=*/false)).Held()) return lock;
        } else if (lock.Access == FolderAccess::Failed) {
            return lock;
        }
        if (std::chrono::steady_clock::now() >= give_up) {
            lock.Lock.reset();
            lock.Access = FolderAccess::Busy;
            return lock;
        }
        std::this_thread::sleep_for(kLockRetry);
    }
}

CommitResult Commit_Files(const std::string& folder, const std::vector<FileReplacement*>& files) {
    std::string names;
    for (FileReplacement* f : files) {
        if (!f->Finish_Temporary()) return CommitResult::NotWritten;
        const std::string& path = f->Path();
        names += path.substr(path.find_last_of("\\/") + 1) + "\n";
    }
    const std::string mark = Join_Path(folder, kCommitMarkFileName);
    if (!Replace_File(mark, std::vector<uint8_t>(names.begin(), names.end()))) return CommitResult::NotWritten;
    // From here on the new files are the database: what cannot be put in place now is by the next start.
    for (size_t i = 0; i < files.size(); ++i) {
        if (files[i]->Put_In_Place()) continue;
        const WriteFailure failure = Last_Write_Failure();
        for (size_t k = i; k < files.size(); ++k) files[k]->Keep_Temporary();
        Set_Write_Failure(failure.File, failure.Reason, failure.Replacing);
        return CommitResult::Unfinished;
    }
    Current_File_Layer().Remove(mark);
    return CommitResult::Done;
}

bool Write_Settings_File(const std::string& path, const SettingsRecord& settings, bool create) {
    const size_t cut = path.find_last_of("\\/");
    const std::string folder = cut == std::string::npos ? std::string(".") : path.substr(0, cut);
    const FolderLock lock = Lock_App_Folder_For_Writing(folder, kCommandPatience);
    if (lock.Access == FolderAccess::Busy) {
        Set_Write_Failure(path, Folder_Busy_Text(folder));
        return false;
    }
    // A folder without a lock file of its own cannot take the file either; the write says why.
    if (lock.Settling) {
        Set_Write_Failure(path, lock.Failure);
        return false;
    }
    return Write_Config_File(path, settings, create);
}

}  // namespace tarmaq

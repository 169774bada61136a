// The database load of a normal start: all_fs_airports.dat and
// world_airspaces.lst read into AppState, each by the settings' count or,
// where a sound file holds another number of records, by its own.
#pragma once

#include <functional>
#include <string>

#include "database/database_files.h"

namespace tarmaq {

struct AppState;

struct DatabaseLoad {
    DbReadResult Result = DbReadResult::Ok;
    // The full path of the file that could not be read, when Result is not Ok.
    std::string File;
    // A file held another number of records than the settings file says;
    // AirportDbCount and AirspaceFileListCount now hold the files' own.
    bool CountsChanged = false;
};

// Reads both files from app.AppFolder into AirportDb and AirspaceFiles.
// status, when given, is told "Reading Database File..." and "Reading
// Airspaces Files List..." before each file. On failure both lists are one
// empty element with the counts 0 and nothing on disk is touched.
DatabaseLoad Load_Database(AppState& app, const std::function<void(const std::string&)>& status);

// "The file PATH is damaged (what is wrong)", for a failed load.
std::string Damaged_Database_Text(const DatabaseLoad& load);

}  // namespace tarmaq

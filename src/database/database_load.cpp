#include "database/database_load.h"

#include "app/app_state.h"
#include "io/file_io.h"

namespace tarmaq {

DatabaseLoad Load_Database(AppState& app, const std::function<void(const std::string&)>& status) {
    DatabaseLoad load;
    int32_t airports = app.AirportDbCount;
    int32_t files = app.AirspaceFileListCount;
    if (status) status("Reading Database File...");
    load.File = Join_Path(app.AppFolder, kDatabaseFileName);
    load.Result = Read_Airport_Db(load.File, airports, app.AirportDb);
    if (load.Result == DbReadResult::Ok) {
        if (status) status("Reading Airspaces Files List...");
        load.File = Join_Path(app.AppFolder, kAirspaceListFileName);
        load.Result = Read_Airspace_Files(load.File, files, app.AirspaceFiles);
    }
    if (load.Result != DbReadResult::Ok) {
        app.AirportDb.Release();
        app.AirportDbCount = 0;
        app.AirspaceFiles.assign(1, std::string());
        app.AirspaceFileListCount = 0;
        return load;
    }
    load.File.clear();
    load.CountsChanged = airports != app.AirportDbCount || files != app.AirspaceFileListCount;
    app.AirportDbCount = airports;
    app.AirspaceFileListCount = files;
    return load;
}

std::string Damaged_Database_Text(const DatabaseLoad& load) {
    return "The file " + load.File + " is damaged (" + Db_Read_Result_Text(load.Result) + ")";
}

}  // namespace tarmaq

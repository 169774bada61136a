#include "database/airspace_search.h"

#include "app/app_state.h"
#include "io/path_resolver.h"
#include "scenery/bgl_header.h"
#include "database/selection_window.h"
#include "scenery/recognition_mark.h"

#include <algorithm>

namespace tarmaq {

void Copy_Chosen_Airports(AppState& app, const std::string& departure_item, const std::string& destination_item) {
    const int32_t n = std::min<int32_t>(app.AirportDbCount, static_cast<int32_t>(app.AirportDb.size()));
    // When several records give the same item, the last one is taken; only the
    // two taken are copied whole.
    int32_t departure = -1, destination = -1;
    for (int32_t i = 0; i < n; ++i) {
        if (app.AirportDb.Item_Is(static_cast<size_t>(i), departure_item)) departure = i;
        if (app.AirportDb.Item_Is(static_cast<size_t>(i), destination_item)) destination = i;
    }
    if (departure >= 0) app.DepartureAirport = app.AirportDb.Record(static_cast<size_t>(departure));
    if (destination >= 0) app.DestinationAirport = app.AirportDb.Record(static_cast<size_t>(destination));
    // The count keeps its value; the next opening of the selection window reads the database again.
    app.AirportDb.Release();
}

SceneryScanContext App_Scan_Context(AppState& app, const FileBytes& file, const std::string& current_file) {
    return SceneryScanContext{file,
                              current_file,
                              app.FirstRun,
                              app.DatabaseReady,
                              app.MagvarGrid,
                              app.AirportDb.Records(),
                              app.AirportDbCount,
                              app.AirspaceFiles,
                              app.AirspaceFileListCount,
                              app.DepartureAirport,
                              app.DestinationAirport,
                              app.DepartureAirspaces,
                              app.DestinationAirspaces,
                              app.DecimalSeparator};
}

std::string Resolved(const std::string& path) { return Resolve_Path(path).value_or(path); }

void Search_Airspaces(AppState& app, FileBytes& file, const std::function<void(int maximum, int value)>& progress,
                      const std::function<void(const std::string& message)>& warn) {
    if (app.DepartureAirspaces.Count > 0 || app.DestinationAirspaces.Count > 0 || app.ChartAirspaces.Count > 0) {
        for (AirspaceList* list : {&app.DepartureAirspaces, &app.DestinationAirspaces, &app.ChartAirspaces}) {
            list->Items.assign(1, AirspaceRecord{});
            list->Count = 0;
        }
    }
    const int32_t n = std::max<int32_t>(0, std::min<int32_t>(app.AirspaceFileListCount,
                                                             static_cast<int32_t>(app.AirspaceFiles.size())));
    if (progress) progress(n, 0);
    for (int32_t i = 0; i < n; ++i) {
        const std::string& listed = app.AirspaceFiles[static_cast<size_t>(i)];
        std::string path = Resolved(listed);
        const LoadResult loaded = Load_If_Marked(path, file);
        if (loaded == LoadResult::Loaded) Read_Bgl_Header(App_Scan_Context(app, file, listed));
        if (loaded == LoadResult::TooLarge && warn) warn(Too_Large_Scenery_File_Message(path));
        if (progress) progress(n, i + 1);
    }
    app.AirspaceFiles.assign(1, std::string());
}

}  // namespace tarmaq

// The one program-wide state, created before the first window and alive for
// the whole run. Every window and procedure works on its fields.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "app/settings_file.h"
#include "database/airport_db.h"
#include "database/scenery_config.h"
#include "extras/extras_settings.h"
#include "model/airport_record.h"
#include "model/airspace_record.h"
#include "options/display_options.h"
#include "scenery/magnetic_variation.h"

namespace tarmaq {

struct AppState {
    // True when the program started without one of its three files; cleared
    // when the database build has written them.
    bool FirstRun = false;
    // False while the database is being built: the airport walk then appends
    // airports. True once it has been loaded or built.
    bool DatabaseReady = false;
    tarmaq::MagvarGrid MagvarGrid{};

    std::string AppFolder;
    // The decimal separator of the user's regional settings, which numbers
    // made into text use (the frequencies): a point unless the platform
    // says otherwise.
    std::string DecimalSeparator = ".";
    uint8_t ScanSceneryFlag = 0;
    std::string SimFolder;
    SettingsRecord PendingSettings;
    SettingsRecord Settings;

    // The scenery areas of scenery.cfg, with the spare element, read at the
    // start of a database build.
    std::vector<SceneryArea> SceneryAreas = std::vector<SceneryArea>(1);
    int16_t SceneryAreaCount = 0;

    // The database in memory, with its spare element; released by GET AIRPORT.
    tarmaq::AirportDb AirportDb;
    int32_t AirportDbCount = 0;
    // Scenery files holding airspace boundaries, with the spare entry.
    std::vector<std::string> AirspaceFiles = std::vector<std::string>(1);
    int32_t AirspaceFileListCount = 0;

    AirportRecord ChartAirport;
    AirspaceList ChartAirspaces;
    AirportRecord DepartureAirport;
    AirspaceList DepartureAirspaces;
    AirportRecord DestinationAirport;
    AirspaceList DestinationAirspaces;

    // What the chart shows; set back to all on each time the chart window loads.
    DisplayOptions Display;
    // The user's aircraft as the simulator last reported it: degrees north and
    // east, the true heading in whole degrees, the altimeter setting in the
    // chosen unit. Each keeps its last value when a read fails.
    double PlaneLat = 0;
    double PlaneLon = 0;
    int16_t PlaneHeading = 0;
    double AltimeterValue = 0;

    // The Extras items the pilot has turned on, read at start.
    ExtrasSettings Extras;
};

}  // namespace tarmaq

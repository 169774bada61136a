// The data steps of GET AIRPORT: the two chosen airports copied out of the
// database, and the airspace files searched for the airspaces around them.
#pragma once

#include <functional>
#include <string>

#include "scenery/file_bytes.h"
#include "scenery/scan_context.h"

namespace tarmaq {

struct AppState;

// The walks' view of the program state, for the file in file.
SceneryScanContext App_Scan_Context(AppState& app, const FileBytes& file, const std::string& current_file);

// The real on-disk path of a path the program names (found ignoring letter
// case on systems that do not), or the path itself when nothing is there.
std::string Resolved(const std::string& path);

// Copies the last database record whose item text equals each chosen text
// into DepartureAirport and DestinationAirport (a record keeps its old
// contents when nothing matches), then releases the database.
void Copy_Chosen_Airports(AppState& app, const std::string& departure_item, const std::string& destination_item);

// Empties the three airspace lists (when any holds records), reads every listed
// airspace file that carries the recognition mark and decodes its boundary
// section around the two airports, then releases the file list. A listed file
// that is missing, unreadable or too short for the mark is skipped; opening
// never creates a file. progress(maximum, value) follows the files; warn gets
// the message for a file too large to be read.
void Search_Airspaces(AppState& app, FileBytes& file, const std::function<void(int maximum, int value)>& progress,
                      const std::function<void(const std::string& message)>& warn = nullptr);

}  // namespace tarmaq

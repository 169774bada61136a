// Airport and airspace records as JSON, field names as the records name them;
// every array holds exactly its count of elements.
#pragma once

#include "io/json_writer.h"
#include "model/airport_record.h"
#include "model/airspace_record.h"

namespace tarmaq {

void Write_Airport_Json(JsonWriter& json, const AirportRecord& airport);
void Write_Airspace_Json(JsonWriter& json, const AirspaceRecord& airspace);
// The list's first Count records as a JSON array.
void Write_Airspace_List_Json(JsonWriter& json, const AirspaceList& list);

}  // namespace tarmaq

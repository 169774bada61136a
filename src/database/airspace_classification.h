// Class captions of the airspaces found around an airport, and the terminal
// area made up from the airport's own departure and approach frequencies.
#pragma once

#include "model/airport_record.h"
#include "model/airspace_record.h"

namespace tarmaq {

// Sets ClassText of records 0 .. Count - 1: "ARTCC/FIR" when the record has both
// a frequency and a frequency label, otherwise class B, C or D by its two
// altitude limits (both at most 4000: C; both at most 2500: D).
void Classify_Airspaces(AirspaceList& list);

// Appends the terminal-area record of airport (a circle of 20 nm about the
// field, 0 to 10000, its departure and approach frequencies) to list, unless
// the airport has neither frequency.
void Add_Tracon_Record(const AirportRecord& airport, AirspaceList& list);

}  // namespace tarmaq

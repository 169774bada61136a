// The message that lists the chart airport's name, code and frequencies.
#pragma once

#include <string>

#include "model/airport_record.h"

namespace tarmaq {

// Eight lines joined by CR LF, none after the last; an airport without a
// frequency of a kind still gets that line, with nothing after its label.
std::string Frequencies_Text(const AirportRecord& airport);

}  // namespace tarmaq

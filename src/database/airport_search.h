// Finding an airport from what the user typed in an airport list.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace tarmaq {

// The index of the list item that typed text names, or -1. In order of
// preference: the item text itself; an ICAO code ("ksea" finds
// "Seattle-Tacoma Intl (KSEA)"); the first item whose name starts with the
// text; the first item containing it. Letter case is ignored; blanks around
// the text are not part of it.
int Find_Airport_Item(const std::vector<std::string>& items, const std::string& typed);

// Whether an item contains the text, ignoring letter case.
bool Item_Contains(const std::string& item, const std::string& text);
// The same for an airport's item, Name (ICAO), without making the item.
bool Airport_Item_Contains(std::string_view name, std::string_view icao, std::string_view text);

}  // namespace tarmaq

// Builds scenery.cfg texts as the simulator writes them, for tests, fuzz seeds
// and generated simulator folders.
#pragma once

#include <string>
#include <vector>

namespace tarmaq::testing {

// The [General] section the simulator writes before the areas.
std::vector<std::string> General_Section();

// One area section as the simulator writes it: [Area.nnn] (number in three
// digits), then Title, Texture_ID, Remote, Local, Layer, Active and Required.
std::vector<std::string> Area_Section(int number, const std::string& title, const std::string& local);

// Lines joined with line_break after each line.
std::string Cfg_Text(const std::vector<std::vector<std::string>>& sections, const std::string& line_break = "\r\n");

}  // namespace tarmaq::testing

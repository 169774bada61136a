// tarmaq-cli run inside the test's own process: its exit code and what it
// wrote to stdout and stderr.
#pragma once

#include <sstream>
#include <string>
#include <vector>

#include "cli_commands.h"

namespace tarmaq::testing {

struct CliResult {
    int code;
    std::string out, err;
};

// words without the program's name; progress: stderr taken for a terminal.
inline CliResult Cli(std::vector<std::string> words, bool progress = false) {
    words.insert(words.begin(), "tarmaq-cli");
    std::vector<char*> argv;
    for (auto& w : words) argv.push_back(w.data());
    std::ostringstream out, err;
    cli::Options options;
    options.Progress = progress;
    if (!cli::Parse_Options(static_cast<int>(argv.size()), argv.data(), options, err)) return {2, out.str(), err.str()};
    const int code = cli::Run(options, out, err);
    return {code, out.str(), err.str()};
}

}  // namespace tarmaq::testing

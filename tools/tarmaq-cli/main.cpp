// tarmaq-cli: builds, lists, searches and prints Tarmaq's airport database.
#include <cstdio>
#include <iostream>
#ifdef _WIN32
#include <io.h>
#else
#include <unistd.h>
#endif

#include "cli_commands.h"

int main(int argc, char** argv) {
    tarmaq::cli::Options options;
    if (!tarmaq::cli::Parse_Options(argc, argv, options, std::cerr)) return 2;
#ifdef _WIN32
    options.Progress = _isatty(_fileno(stderr)) != 0;
#else
    options.Progress = isatty(fileno(stderr)) != 0;
#endif
    return tarmaq::cli::Run(options, std::cout, std::cerr);
}

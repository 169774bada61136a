// tarmaq-cli: builds, lists, searches and prints Tarmaq's airport database.
#include <iostream>

#include "cli_commands.h"

int main(int argc, char** argv) {
    tarmaq::cli::Options options;
    if (!tarmaq::cli::Parse_Options(argc, argv, options, std::cerr)) return 2;
    return tarmaq::cli::Run(options, std::cout, std::cerr);
}

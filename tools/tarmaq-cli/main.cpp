// tarmaq-cli: builds, lists, searches and prints Tarmaq's airport database.
#include <iostream>

#include "cli_commands.h"
#ifdef _WIN32
#include "win32/win32_file_layer.h"
#endif

int main(int argc, char** argv) {
#ifdef _WIN32
    tarmaq::win32::Use_Win32_File_Layer();
#endif
    tarmaq::cli::Options options;
    if (!tarmaq::cli::Parse_Options(argc, argv, options, std::cerr)) return 2;
    return tarmaq::cli::Run(options, std::cout, std::cerr);
}

// tarmaq-cli: builds, lists, searches and prints Tarmaq's airport database.
#include <cstdio>
#include <iostream>
#ifdef _WIN32
#include <io.h>
#else
#include <unistd.h>
#endif

#include "cli_commands.h"
#ifdef _WIN32
#include "win32/ansi_paths.h"
#include "win32/win32_file_layer.h"
#endif

int main(int argc, char** argv) {
#ifdef _WIN32
    // The arguments come in the system's ANSI code page, as tarmaq.exe's
    // folder names do.
    tarmaq::win32::Use_System_Ansi_Code_Page();
    tarmaq::win32::Use_Win32_File_Layer();
#endif
    tarmaq::cli::Options options;
    if (!tarmaq::cli::Parse_Options(argc, argv, options, std::cerr)) return 2;
#ifdef _WIN32
    options.Progress = _isatty(_fileno(stderr)) != 0;
#else
    options.Progress = isatty(fileno(stderr)) != 0;
#endif
    return tarmaq::cli::Run(options, std::cout, std::cerr);
}

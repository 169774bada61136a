# Windows: tarmaq.exe, the Windows tools and the Windows tests, run under Wine.
find_program(TARMAQ_WINE64 wine64 PATHS /usr/lib/wine NO_DEFAULT_PATH)
find_program(TARMAQ_WINE64 wine64)
find_program(TARMAQ_WINESERVER NAMES wineserver64 wineserver PATHS /usr/lib/wine)
configure_file(${CMAKE_SOURCE_DIR}/scripts/wine-run.sh.in ${CMAKE_BINARY_DIR}/wine-run.sh @ONLY
  FILE_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
set(CMAKE_CROSSCOMPILING_EMULATOR ${CMAKE_BINARY_DIR}/wine-run.sh)

# GoogleTest from the source package Debian installs; nothing is downloaded.
include(FetchContent)
set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
set(BUILD_GMOCK OFF CACHE BOOL "" FORCE)
set(gtest_force_shared_crt OFF CACHE BOOL "" FORCE)
FetchContent_Declare(googletest SOURCE_DIR /usr/src/googletest)
FetchContent_MakeAvailable(googletest)
include(GoogleTest)

# The Windows shell: forms, canvases, transports. main.cpp makes tarmaq.exe.
file(GLOB TARMAQ_WIN32_SOURCES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/src/win32/*.cpp)
list(REMOVE_ITEM TARMAQ_WIN32_SOURCES ${CMAKE_SOURCE_DIR}/src/win32/main.cpp)
add_library(tarmaq_win32 STATIC ${TARMAQ_WIN32_SOURCES})
target_link_libraries(tarmaq_win32 PUBLIC tarmaq_core comctl32 gdi32 user32 winspool comdlg32)
target_compile_definitions(tarmaq_win32 PUBLIC WIN32_LEAN_AND_MEAN NOMINMAX _WIN32_WINNT=0x0601)

add_executable(tarmaq WIN32 ${CMAKE_SOURCE_DIR}/src/win32/main.cpp ${CMAKE_SOURCE_DIR}/src/win32/tarmaq.rc)
target_link_libraries(tarmaq PRIVATE tarmaq_win32)

file(GLOB TARMAQ_WINDOWS_TESTS CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/tests/windows/*.cpp)
add_executable(tarmaq_win_tests ${TARMAQ_WINDOWS_TESTS})
target_link_libraries(tarmaq_win_tests PRIVATE tarmaq_win32 tarmaq_testing gtest gtest_main)
add_dependencies(tarmaq_win_tests tarmaq)
target_compile_definitions(tarmaq_win_tests PRIVATE TARMAQ_EXE_DIR="${CMAKE_BINARY_DIR}")
gtest_discover_tests(tarmaq_win_tests DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT 120)

file(GLOB TARMAQ_TOOLS CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/tools/*/CMakeLists.txt)
foreach(tool ${TARMAQ_TOOLS})
  get_filename_component(tool_dir ${tool} DIRECTORY)
  add_subdirectory(${tool_dir})
endforeach()
include(${CMAKE_SOURCE_DIR}/tests/windows/chart_print_pdf.cmake)
include(${CMAKE_SOURCE_DIR}/tests/windows/high_dpi.cmake)

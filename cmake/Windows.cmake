# Windows: tarmaq.exe, the Windows tools and the Windows tests, run under Wine.
# The same sources build for x86_64 and for i686; each build runs its programs
# with the Wine loader of its word size.
if(CMAKE_SIZEOF_VOID_P EQUAL 4)
  set(TARMAQ_WORD_BITS 32)
  set(TARMAQ_MANIFEST_ARCH x86)
  find_program(TARMAQ_WINE wine PATHS /usr/lib/wine NO_DEFAULT_PATH)
else()
  set(TARMAQ_WORD_BITS 64)
  set(TARMAQ_MANIFEST_ARCH amd64)
  find_program(TARMAQ_WINE wine64 PATHS /usr/lib/wine NO_DEFAULT_PATH)
  find_program(TARMAQ_WINE wine64)
endif()
# A prefix made by the 32-bit loader runs 32-bit and 64-bit programs alike, so
# every build makes its prefix with it when it is installed.
find_program(TARMAQ_WINE_BOOT NAMES wine wine64 PATHS /usr/lib/wine NO_DEFAULT_PATH)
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

# The manifest names the word size's processor architecture; the resource
# script finds it in the build folder.
configure_file(${CMAKE_SOURCE_DIR}/src/win32/tarmaq.exe.manifest.in ${CMAKE_BINARY_DIR}/resources/tarmaq.exe.manifest @ONLY)
set_source_files_properties(${CMAKE_SOURCE_DIR}/src/win32/tarmaq.rc PROPERTIES
  OBJECT_DEPENDS ${CMAKE_BINARY_DIR}/resources/tarmaq.exe.manifest)
add_executable(tarmaq WIN32 ${CMAKE_SOURCE_DIR}/src/win32/main.cpp ${CMAKE_SOURCE_DIR}/src/win32/tarmaq.rc)
target_include_directories(tarmaq PRIVATE ${CMAKE_BINARY_DIR}/resources)
target_link_libraries(tarmaq PRIVATE tarmaq_win32)

file(GLOB TARMAQ_WINDOWS_TESTS CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/tests/windows/*.cpp)
add_executable(tarmaq_win_tests ${TARMAQ_WINDOWS_TESTS})
target_link_libraries(tarmaq_win_tests PRIVATE tarmaq_win32 tarmaq_testing gtest gtest_main)
add_dependencies(tarmaq_win_tests tarmaq tarmaq-cli)
target_compile_definitions(tarmaq_win_tests PRIVATE TARMAQ_EXE_DIR="${CMAKE_BINARY_DIR}")
gtest_discover_tests(tarmaq_win_tests DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT 120)
# Another program that holds a file open, for the held-file tests.
add_executable(tarmaq-hold-file ${CMAKE_SOURCE_DIR}/tests/windows/helpers/hold_file.cpp)
add_dependencies(tarmaq_win_tests tarmaq-hold-file)
target_compile_definitions(tarmaq_win_tests PRIVATE TARMAQ_HOLD_FILE_EXE="$<TARGET_FILE:tarmaq-hold-file>")

# The driver of the benchmark scripts that run the real tarmaq.exe under Wine
# (tests/bench/chart_cpu.sh, tests/bench/window_start.sh); run by hand, not a test.
add_executable(tarmaq_wine_bench ${CMAKE_SOURCE_DIR}/tests/bench/wine-driver/driver.cpp
  ${CMAKE_SOURCE_DIR}/tests/windows/app_driver.cpp ${CMAKE_SOURCE_DIR}/tests/windows/standin_process.cpp)
target_link_libraries(tarmaq_wine_bench PRIVATE tarmaq_win32 tarmaq_testing gtest gtest_main)
add_dependencies(tarmaq_wine_bench tarmaq tarmaq-standin-sim)
target_compile_definitions(tarmaq_wine_bench PRIVATE TARMAQ_EXE_DIR="${CMAKE_BINARY_DIR}"
  TARMAQ_STANDIN_SIM_EXE="$<TARGET_FILE:tarmaq-standin-sim>")

file(GLOB TARMAQ_TOOLS CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/tools/*/CMakeLists.txt)
foreach(tool ${TARMAQ_TOOLS})
  get_filename_component(tool_dir ${tool} DIRECTORY)
  add_subdirectory(${tool_dir})
endforeach()
include(${CMAKE_SOURCE_DIR}/tests/windows/chart_print_pdf.cmake)
include(${CMAKE_SOURCE_DIR}/tests/windows/high_dpi.cmake)
include(${CMAKE_SOURCE_DIR}/tests/windows/code_page_1251.cmake)

# The programs as built: PE format of the word size, imports of Windows' own
# DLLs only, tarmaq.exe's manifest and version information. Read on the build
# machine, no Wine needed.
if(TARMAQ_WORD_BITS EQUAL 32)
  set(TARMAQ_PE_FORMAT pei-i386)
else()
  set(TARMAQ_PE_FORMAT pei-x86-64)
endif()
add_test(NAME exe_contents
  COMMAND ${CMAKE_SOURCE_DIR}/tests/windows/exe_contents.sh ${CMAKE_OBJDUMP} ${CMAKE_RC_COMPILER}
          ${TARMAQ_PE_FORMAT} ${TARMAQ_MANIFEST_ARCH} $<TARGET_FILE:tarmaq> $<TARGET_FILE:tarmaq-standin-sim>)

# The link across word sizes: with the other word size's build named, the
# simulator-link tests and the live chart run again against its stand-in, so a
# 32-bit client talks to a 64-bit stand-in and the other way round. Each start
# checks the stand-in's word size.
set(TARMAQ_PEER_BUILD "" CACHE PATH "The Windows build of the other word size, for the link tests across word sizes")
if(TARMAQ_PEER_BUILD)
  math(EXPR TARMAQ_PEER_BITS "96 - ${TARMAQ_WORD_BITS}")  # the other of 32 and 64
  foreach(filter "SimLinkWine.*-SimLinkWine.ASimulatorThatNeverAnswersIsTriedTenTimes" "LiveChart.*")
    string(REGEX REPLACE "\\..*" "" suite "${filter}")
    add_test(NAME WordSizes.${suite}.Standin${TARMAQ_PEER_BITS}
      COMMAND tarmaq_win_tests --gtest_filter=${filter})
    set_tests_properties(WordSizes.${suite}.Standin${TARMAQ_PEER_BITS} PROPERTIES
      ENVIRONMENT "TARMAQ_STANDIN_SIM=${TARMAQ_PEER_BUILD}/tools/standin-sim/tarmaq-standin-sim.exe;TARMAQ_STANDIN_BITS=${TARMAQ_PEER_BITS}"
      FAIL_REGULAR_EXPRESSION "Running 0 tests" TIMEOUT 300)
  endforeach()
endif()

# The wrapper that runs every Windows test program (wine_run_test.sh).
add_test(NAME wine_run
  COMMAND ${CMAKE_SOURCE_DIR}/tests/windows/wine_run_test.sh ${CMAKE_BINARY_DIR}/wine-run.sh ${TARMAQ_WINESERVER}
          ${CMAKE_BINARY_DIR}/wineprefix ${CMAKE_BINARY_DIR}/wine-run-test)
set_tests_properties(wine_run PROPERTIES TIMEOUT 120)

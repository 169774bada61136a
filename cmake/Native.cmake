# Native Linux: unit tests, benchmarks, fuzz targets and the command-line tools.
find_package(GTest REQUIRED)
include(GoogleTest)

file(GLOB TARMAQ_UNIT_TESTS CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/tests/unit/*.cpp)
add_executable(tarmaq_tests ${TARMAQ_UNIT_TESTS})
target_link_libraries(tarmaq_tests PRIVATE tarmaq_testing tarmaq_core GTest::gtest GTest::gtest_main)
target_compile_definitions(tarmaq_tests PRIVATE TARMAQ_SOURCE_DIR="${CMAKE_SOURCE_DIR}")
gtest_discover_tests(tarmaq_tests DISCOVERY_MODE PRE_TEST)

file(GLOB TARMAQ_TOOLS CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/tools/*/CMakeLists.txt)
foreach(tool ${TARMAQ_TOOLS})
  get_filename_component(tool_dir ${tool} DIRECTORY)
  add_subdirectory(${tool_dir})
endforeach()

if(TARMAQ_BENCH)
  find_package(benchmark REQUIRED)
  file(GLOB TARMAQ_BENCH_SOURCES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/tests/bench/*.cpp)
  add_executable(tarmaq_bench ${TARMAQ_BENCH_SOURCES})
  target_link_libraries(tarmaq_bench PRIVATE tarmaq_testing tarmaq_core benchmark::benchmark benchmark::benchmark_main)
  add_custom_target(bench COMMAND tarmaq_bench DEPENDS tarmaq_bench USES_TERMINAL
    COMMENT "Running the benchmarks")
  # The benchmarks' real-size simulator folder on disk, and the plain read of
  # what a build needs, for whole-process figures (tests/bench/whole_process.sh).
  add_executable(tarmaq-bench-folder ${CMAKE_SOURCE_DIR}/tests/bench/bench-folder/main.cpp)
  target_link_libraries(tarmaq-bench-folder PRIVATE tarmaq_testing)
endif()

if(TARMAQ_FUZZ)
  # Coverage guidance needs the code under test instrumented, not only the targets.
  target_compile_options(tarmaq_core PRIVATE -fsanitize=fuzzer-no-link)
  file(GLOB TARMAQ_FUZZERS CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/tests/fuzz/*_fuzzer.cpp)
  foreach(src ${TARMAQ_FUZZERS})
    get_filename_component(name ${src} NAME_WE)
    add_executable(${name} ${src})
    target_compile_options(${name} PRIVATE -fsanitize=fuzzer)
    target_link_options(${name} PRIVATE -fsanitize=fuzzer)
    target_link_libraries(${name} PRIVATE tarmaq_testing tarmaq_core)
    target_include_directories(${name} PRIVATE ${CMAKE_SOURCE_DIR}/tests/fuzz)
  endforeach()
endif()

# The command-line companion's test of non-ASCII folders under the ANSI code
# page 1251, in a prefix of its own (code_page_1251.sh): every other Windows
# test of this build runs under the shared prefix's code page, 1252.
add_test(NAME code_page_1251_windows
  COMMAND ${CMAKE_CURRENT_LIST_DIR}/code_page_1251.sh ${CMAKE_BINARY_DIR}/wineprefix-cp1251
          ${CMAKE_BINARY_DIR}/wineprefix ${CMAKE_BINARY_DIR}/locales ${CMAKE_BINARY_DIR}/wine-run.sh
          ${TARMAQ_WINESERVER} $<TARGET_FILE:tarmaq_win_tests>)
set_tests_properties(code_page_1251_windows PROPERTIES FAIL_REGULAR_EXPRESSION "Running 0 tests" TIMEOUT 300)

# The HighDpi tests at 144 DPI, in a prefix of their own (high_dpi.sh): the
# DPI is read from the prefix's registry, which every other Windows test of
# this build shares at 96 DPI.
add_test(NAME high_dpi_windows
  COMMAND ${CMAKE_CURRENT_LIST_DIR}/high_dpi.sh ${CMAKE_BINARY_DIR}/wineprefix-144dpi
          ${CMAKE_BINARY_DIR}/wine-run.sh ${TARMAQ_WINESERVER} $<TARGET_FILE:tarmaq_win_tests>)
set_tests_properties(high_dpi_windows PROPERTIES RUN_SERIAL TRUE TIMEOUT 300)

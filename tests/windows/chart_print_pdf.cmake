# The real print: cups_pdf_printer.sh starts a private CUPS server with a PDF
# printer, runs the ChartPrinterPdf tests of tarmaq_win_tests under Wine with
# it, and checks the PDF. It runs alone: Wine keeps its printer list in the
# prefix's registry, which every Windows test of this build shares.
add_test(NAME chart_print_pdf
  COMMAND ${CMAKE_CURRENT_LIST_DIR}/cups_pdf_printer.sh ${CMAKE_BINARY_DIR}/cups-print
          ${CMAKE_BINARY_DIR}/wine-run.sh $<TARGET_FILE:tarmaq_win_tests>)
set_tests_properties(chart_print_pdf PROPERTIES SKIP_RETURN_CODE 77 RUN_SERIAL TRUE TIMEOUT 300)

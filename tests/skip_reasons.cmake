# After each run of the tests CTest prints why each skipped test did not run, read from its
# log of that run (print_skip_log.cmake): CTest shows no output of a skipped test itself.
function(przelicznik_print_skip_reasons)
  set(script ${CMAKE_CURRENT_FUNCTION_LIST_DIR}/print_skip_log.cmake)
  set(log ${CMAKE_BINARY_DIR}/Testing/Temporary/LastTest.log)
  file(WRITE ${CMAKE_BINARY_DIR}/CTestCustom.cmake
       "set(CTEST_CUSTOM_POST_TEST \"\\\"${CMAKE_COMMAND}\\\" \\\"-DLOG=${log}\\\" -P \\\"${script}\\\"\")\n")
endfunction()

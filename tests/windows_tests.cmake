# The Windows program of the build in PRZELICZNIK_WINDOWS_BUILD (cmake/mingw-w64.cmake, with
# its tests), under Wine: the same dialogue tests (its output compared with CR LF read as
# "\n"), its home console in a real terminal and in a windowed one, standard handles that are
# pipes in non-blocking mode, and its ZIP.
# Where Wine or another tool is missing, the tests that need it report themselves skipped
# (the list in CMakeLists.txt).
set(PRZELICZNIK_WINE ${PRZELICZNIK_TOOL_wine})
set(PRZELICZNIK_WINESERVER ${PRZELICZNIK_TOOL_wineserver})
get_filename_component(przelicznik_windows_build "${PRZELICZNIK_WINDOWS_BUILD}" ABSOLUTE
                       BASE_DIR "${CMAKE_BINARY_DIR}")
set(PRZELICZNIK_WINDOWS_PROGRAM ${przelicznik_windows_build}/przelicznik-czasu.exe)

set(wine_environment
    "PRZELICZNIK_PROGRAM=${PRZELICZNIK_WINDOWS_PROGRAM}"
    "PRZELICZNIK_LAUNCHER=${PRZELICZNIK_WINE}" "PRZELICZNIK_CRLF=1"
    "WINEPREFIX=${CMAKE_BINARY_DIR}/wine-prefix" "WINEDEBUG=-all")
# A throwaway prefix, with a persistent server started before it is made, so that every run
# starts quickly; one left by an interrupted run is stopped first. What stays running must
# not hold the test's output open, or CTest would wait for it.
set(wine_prefix ${CMAKE_BINARY_DIR}/wine-prefix)
przelicznik_add_test(wine_prefix
         COMMAND sh -c "mkdir -p '${wine_prefix}' && {
                        '${PRZELICZNIK_WINESERVER}' -k 2>/dev/null
                        '${PRZELICZNIK_WINESERVER}' -w
                        '${PRZELICZNIK_WINESERVER}' -p </dev/null >/dev/null 2>&1 &&
                          '${PRZELICZNIK_WINE}' wineboot --init </dev/null >/dev/null 2>&1
                      }")
przelicznik_add_test(wine_server_stop COMMAND sh -c "'${PRZELICZNIK_WINESERVER}' -k || true")
set_tests_properties(wine_prefix PROPERTIES FIXTURES_SETUP wine ENVIRONMENT "${wine_environment}")
set_tests_properties(wine_server_stop PROPERTIES FIXTURES_CLEANUP wine
                     ENVIRONMENT "${wine_environment}")
przelicznik_test_properties(windows 300 wine_prefix wine_server_stop)

# The dialogue tests of the Linux program, run on the .exe.
przelicznik_add_test(wine_scripted COMMAND dialogue_tests --gtest_filter=passes/*)
przelicznik_add_test(wine_interactive COMMAND terminal_tests --gtest_filter=interactive_driver.*)
przelicznik_add_test(wine_garbage COMMAND dialogue_tests --gtest_filter=garbage_input.*)
przelicznik_add_test(wine_write_faults COMMAND dialogue_tests
         --gtest_filter=write_faults.unwritable_output_is_reported_with_status_1:write_faults.a_reader_that_goes_away_ends_the_program_quietly)
set(przelicznik_wine_gtests wine_scripted wine_interactive wine_garbage wine_write_faults)
przelicznik_test_properties(windows 600 ${przelicznik_wine_gtests})
set_tests_properties(${przelicznik_wine_gtests} PROPERTIES FIXTURES_REQUIRED wine
                     ENVIRONMENT "${wine_environment}")

# The home console: the .exe in Wine's console in a real terminal, and in the console of an
# old Windows, with a buffer taller than its window, read whole by a probe that runs in it.
# Standard handles that are pipes in non-blocking mode. And the download: the ZIP unpacked
# and its program run.
przelicznik_add_test(wine_console
         COMMAND ${CMAKE_CURRENT_SOURCE_DIR}/terminal_wine_tmux_test.sh ${PRZELICZNIK_WINE}
                 ${PRZELICZNIK_WINDOWS_PROGRAM})
przelicznik_add_test(wine_console_buffer
         COMMAND ${CMAKE_CURRENT_SOURCE_DIR}/console_buffer_wine_test.sh ${PRZELICZNIK_WINE}
                 ${PRZELICZNIK_WINDOWS_PROGRAM} ${przelicznik_windows_build}/tests/console_probe.exe)
przelicznik_add_test(wine_nowait_pipe
         COMMAND ${CMAKE_CURRENT_SOURCE_DIR}/nowait_pipe_wine_test.sh ${PRZELICZNIK_WINE}
                 ${PRZELICZNIK_WINDOWS_PROGRAM} ${przelicznik_windows_build}/tests/nowait_pipe.exe
                 $<TARGET_FILE:przelicznik-czasu>)
przelicznik_add_test(wine_zip
         COMMAND ${CMAKE_CURRENT_SOURCE_DIR}/windows_zip_test.sh ${przelicznik_windows_build}
                 ${PRZELICZNIK_WINE})
set(przelicznik_wine_scripts wine_console wine_console_buffer wine_nowait_pipe wine_zip)
przelicznik_test_properties(windows 300 ${przelicznik_wine_scripts})
set_tests_properties(${przelicznik_wine_scripts} PROPERTIES FIXTURES_REQUIRED wine
                     ENVIRONMENT "${wine_environment}" SKIP_RETURN_CODE 77)

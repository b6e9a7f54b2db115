# Run by CTest after the tests: why each skipped test did not run, as the test said it in its
# output (GoogleTest's "Skipped" and the line after it; a script's "skipped: REASON"), read
# from CTest's own log of the run. CTest shows no output of a skipped test, but shows this.
# While it runs, and so when it runs this, CTest writes the log as LOG.tmp, and renames it
# LOG only when it is done: LOG is the run before.
#
#   cmake -DLOG=Testing/Temporary/LastTest.log -P print_skip_log.cmake
if(EXISTS "${LOG}.tmp")
  set(LOG "${LOG}.tmp")
elseif(NOT EXISTS "${LOG}")
  return()
endif()
file(STRINGS "${LOG}" lines)
set(reasons "")
set(test "")
set(reason_follows FALSE)
foreach(line IN LISTS lines)
  if(line MATCHES "^[0-9]+/[0-9]+ Testing: (.*)$")
    set(test "${CMAKE_MATCH_1}")
  elseif(reason_follows)
    string(APPEND reasons "  ${test}: ${line}\n")
    set(reason_follows FALSE)
  elseif(line MATCHES ": Skipped$")
    set(reason_follows TRUE)
  elseif(line MATCHES "^skipped: (.*)$")
    string(APPEND reasons "  ${test}: ${CMAKE_MATCH_1}\n")
  endif()
endforeach()
if(NOT reasons STREQUAL "")
  execute_process(COMMAND "${CMAKE_COMMAND}" -E echo "Why the skipped tests did not run:")
  execute_process(COMMAND "${CMAKE_COMMAND}" -E echo_append "${reasons}")
endif()

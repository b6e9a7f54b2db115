# Run by CTest after the tests: why each skipped test did not run, on standard output, which
# is what CTest shows of it.
if(EXISTS "${SKIP_LOG}")
  file(READ "${SKIP_LOG}" reasons)
  if(NOT reasons STREQUAL "")
    execute_process(COMMAND "${CMAKE_COMMAND}" -E echo "Why the skipped tests did not run:")
    execute_process(COMMAND "${CMAKE_COMMAND}" -E cat "${SKIP_LOG}")
  endif()
endif()

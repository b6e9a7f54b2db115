# The program on the amounts of float_results.txt, whose results each option that lets the
# compiler change float results would change, through the emulator of a cross build. It needs
# nothing but the program and CMake, so it runs wherever the program is built, the tests off
# included (CI runs it so on those builds):
#
#   cmake -DPROGRAM=przelicznik-czasu [-DEMULATOR=word|word...] -P tests/float_results_test.cmake
cmake_minimum_required(VERSION 3.22)
file(STRINGS ${CMAKE_CURRENT_LIST_DIR}/float_results.txt expected REGEX "^[^#]")
list(POP_FRONT expected input)
string(RANDOM LENGTH 12 name)
set(input_file ${CMAKE_CURRENT_BINARY_DIR}/float_results-${name}.input)
file(WRITE ${input_file} "${input}\n")
string(REPLACE "|" ";" emulator "${EMULATOR}")
execute_process(COMMAND ${emulator} ${PROGRAM} INPUT_FILE ${input_file}
                OUTPUT_VARIABLE output RESULT_VARIABLE status)
file(REMOVE ${input_file})
if(NOT status EQUAL 0)
  message(FATAL_ERROR "could not run ${PROGRAM}: ${status}")
endif()
# The results, one a line: a label and the value after it. (No screen holds a semicolon.)
string(REPLACE "\r" "" output "${output}")
string(REPLACE "\n" ";" results "${output}")
list(FILTER results INCLUDE REGEX "^[a-z]+:?(-?[0-9.]+(e[-+][0-9]+)?|-?inf|Zbyt malo aby wyswietlic)$")
set(wrong 0)
foreach(want got IN ZIP_LISTS expected results)
  if(NOT want STREQUAL got)
    message("FAILED: \"${got}\" where IEEE 754 single precision gives \"${want}\"")
    math(EXPR wrong "${wrong} + 1")
  endif()
endforeach()
list(LENGTH expected count)
if(wrong GREATER 0)
  message(FATAL_ERROR "${wrong} of ${count} float results differ: the compiler changed them "
                      "(-ffast-math or a part of it, -mpc32, /fp:fast, given after the build's own options)")
endif()
message("float results: ${count} passed, 0 failed")

# Run by the build once the program is linked: the program, through its emulator in a cross
# build, on the amounts of float_results.txt, whose results each option that lets the
# compiler change float results would change. It checks what the compiler made, however it
# was asked (a flag in CXX, a launcher, a config file, a parent project's options), and stops
# the build at the first result that differs.
#
#   cmake -DPROGRAM=przelicznik-czasu [-DEMULATOR=word|word...] -P float_results_check.cmake
cmake_minimum_required(VERSION 3.22)
file(STRINGS ${CMAKE_CURRENT_LIST_DIR}/float_results.txt expected REGEX "^[^#]")
list(POP_FRONT expected input)
set(input_file ${CMAKE_CURRENT_BINARY_DIR}/float_results.input)
file(WRITE ${input_file} "${input}\n")
string(REPLACE "|" ";" emulator "${EMULATOR}")
execute_process(COMMAND ${emulator} ${PROGRAM} INPUT_FILE ${input_file}
                OUTPUT_VARIABLE output RESULT_VARIABLE status)
file(REMOVE ${input_file})
if(NOT status EQUAL 0)
  message(FATAL_ERROR "The float results check could not run ${PROGRAM}: ${status}")
endif()
# The results, one a line: a label and the value after it. (No screen holds a semicolon.)
string(REPLACE "\r" "" output "${output}")
string(REPLACE "\n" ";" results "${output}")
list(FILTER results INCLUDE REGEX "^[a-z]+:?(-?[0-9.]+(e[-+][0-9]+)?|-?inf|Zbyt malo aby wyswietlic)$")
foreach(want got IN ZIP_LISTS expected results)
  if(NOT want STREQUAL got)
    message(FATAL_ERROR "The compiler changed a float result: the program writes \"${got}\" "
                        "for \"${want}\". Build without the option that lets it (-ffast-math "
                        "or a part of it, -mpc32, /fp:fast), however it was given.")
  endif()
endforeach()

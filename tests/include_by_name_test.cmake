# Each layer reaches the headers of its own and of the layers below it through its include
# folders alone, which the build gives it, and so never one above (the developer checks
# compile every header on its own with those folders, tests/developer_checks.cmake). A path
# in an include would find a file around them: so every include of the program's own files
# names a file, no folder.
#
#   cmake -DSOURCES=src -P include_by_name_test.cmake
file(GLOB_RECURSE files "${SOURCES}/*.h" "${SOURCES}/*.cpp")
set(found "")
set(looked 0)
foreach(file ${files})
  math(EXPR looked "${looked} + 1")
  file(STRINGS "${file}" includes REGEX "^[ \t]*#[ \t]*include[ \t]*\"")
  foreach(include ${includes})
    if(include MATCHES "\"[^\"]*[/\\\\][^\"]*\"")
      string(APPEND found "\n  ${file}: ${include}")
    endif()
  endforeach()
endforeach()
if(NOT found STREQUAL "")
  message(FATAL_ERROR "An include names a folder, reaching around the layers:${found}")
endif()
message(STATUS "${looked} files of the program include their headers by name alone")

# Uninstalls what `cmake --install` put in place, as the manifest it wrote in the build folder
# lists it: every file, then each folder above them that is left empty, up to the folder that
# holds them all (the prefix, which stays). Names with spaces are no trouble.
#
#   cmake -DMANIFEST=build/install_manifest.txt -P cmake/uninstall.cmake
#   (the build's target `uninstall` runs just this)
if(NOT EXISTS "${MANIFEST}")
  message(FATAL_ERROR "Nothing to uninstall: ${MANIFEST} is missing (cmake --install writes it)")
endif()
file(STRINGS "${MANIFEST}" files)
if(NOT files)
  return()
endif()

# The deepest folder that holds every file.
list(GET files 0 prefix)
get_filename_component(prefix "${prefix}" DIRECTORY)
foreach(file ${files})
  string(FIND "${file}" "${prefix}/" at)
  while(NOT at EQUAL 0)
    get_filename_component(prefix "${prefix}" DIRECTORY)
    string(FIND "${file}" "${prefix}/" at)
  endwhile()
endforeach()

foreach(file ${files})
  if(EXISTS "${file}" OR IS_SYMLINK "${file}")
    file(REMOVE "${file}")
    message(STATUS "Removed: ${file}")
  endif()
endforeach()
# rmdir removes a folder only when it is empty, hidden files and all.
foreach(file ${files})
  get_filename_component(folder "${file}" DIRECTORY)
  while(NOT folder STREQUAL prefix)
    execute_process(COMMAND rmdir "${folder}" RESULT_VARIABLE kept OUTPUT_QUIET ERROR_QUIET)
    if(kept)
      break()
    endif()
    message(STATUS "Removed the empty folder: ${folder}")
    get_filename_component(folder "${folder}" DIRECTORY)
  endwhile()
endforeach()

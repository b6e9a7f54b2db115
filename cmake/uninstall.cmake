# Uninstalls what `cmake --install` put in place: every file that the manifest it wrote in
# the build folder lists, then each folder that the install made (FOLDERS, noted by
# cmake/install_folders.cmake) once it is empty. A folder that was there before the install
# stays, empty or not. Names with spaces are no trouble.
#
#   cmake -DMANIFEST=build/install_manifest.txt -DFOLDERS=build/install_folders.txt -P cmake/uninstall.cmake
#   (the build's target `uninstall` runs just this)
if(NOT EXISTS "${MANIFEST}")
  message(FATAL_ERROR "Nothing to uninstall: ${MANIFEST} is missing (cmake --install writes it)")
endif()
file(STRINGS "${MANIFEST}" files)
foreach(file ${files})
  if(EXISTS "${file}" OR IS_SYMLINK "${file}")
    file(REMOVE "${file}")
    message(STATUS "Removed: ${file}")
  endif()
endforeach()
if(NOT EXISTS "${FOLDERS}")
  return()
endif()
file(STRINGS "${FOLDERS}" folders)
# A folder sorts after every folder above it: in reverse, each comes before its parent.
list(SORT folders)
list(REVERSE folders)
set(kept "")
foreach(folder ${folders})
  file(GLOB left LIST_DIRECTORIES true "${folder}/*" "${folder}/.*")
  if(IS_DIRECTORY "${folder}" AND NOT left)
    file(REMOVE_RECURSE "${folder}")
    message(STATUS "Removed the folder the install made: ${folder}")
  elseif(IS_DIRECTORY "${folder}")
    list(APPEND kept "${folder}")
  endif()
endforeach()
list(JOIN kept "\n" kept)
file(WRITE "${FOLDERS}" "${kept}")

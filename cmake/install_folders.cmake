# Run by cmake --install before it puts the files in place: notes which of the folders the
# files go to, and of the folders above them, are not there yet, so that uninstall removes
# the folders the install made and none that were there before it. The note is a file in the
# build folder beside CMake's own install manifest, one folder a line; it keeps the folders
# an earlier install into the same prefix noted while they are still there, since this one
# finds them made.
#
# Set before it (install(CODE)): przelicznik_install_folders, the folders the files go to
# (relative to the prefix, or absolute), and przelicznik_folders_note, the note's path.
set(przelicznik_root "$ENV{DESTDIR}${CMAKE_INSTALL_PREFIX}")
set(przelicznik_made "")
if(EXISTS "${przelicznik_folders_note}")
  file(STRINGS "${przelicznik_folders_note}" przelicznik_noted)
  foreach(folder ${przelicznik_noted})
    string(FIND "${folder}/" "${przelicznik_root}/" at)
    if(at EQUAL 0 AND IS_DIRECTORY "${folder}")
      list(APPEND przelicznik_made "${folder}")
    endif()
  endforeach()
endif()
foreach(destination ${przelicznik_install_folders})
  if(IS_ABSOLUTE "${destination}")
    set(folder "$ENV{DESTDIR}${destination}")
  else()
    set(folder "${przelicznik_root}/${destination}")
  endif()
  while(NOT EXISTS "${folder}")
    list(APPEND przelicznik_made "${folder}")
    get_filename_component(folder "${folder}" DIRECTORY)
  endwhile()
endforeach()
list(REMOVE_DUPLICATES przelicznik_made)
list(JOIN przelicznik_made "\n" przelicznik_lines)
file(WRITE "${przelicznik_folders_note}" "${przelicznik_lines}\n")

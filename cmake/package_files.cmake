# Run by cpack on the staged files before it packs them (CPACK_PRE_BUILD_SCRIPTS). For the
# Debian package, the manual pages, the changelog and README are compressed, at the highest
# level and without the file's name or time, as Debian's policy asks (the copyright file
# stays as it is). Every folder is rwxr-xr-x, whatever the umask of whoever packs, as the
# files already are (install() gives each its mode), so that the same sources give the same
# package contents. (The .deb's own ar headers still record the mode of the files cpack
# writes them from, which follows the umask; dpkg reads nothing from them.)
if(CPACK_GENERATOR STREQUAL "DEB")
  find_program(gzip gzip REQUIRED)
  file(GLOB_RECURSE documents "${CPACK_TEMPORARY_INSTALL_DIRECTORY}/*")
  list(FILTER documents INCLUDE REGEX "/man1/[^/]*\\.1$|/doc/przelicznik-czasu/(changelog|README\\.md)$")
  foreach(document ${documents})
    execute_process(COMMAND "${gzip}" -9 -n "${document}" RESULT_VARIABLE failed)
    if(failed)
      message(FATAL_ERROR "gzip could not compress ${document}")
    endif()
  endforeach()
endif()
file(GLOB_RECURSE staged LIST_DIRECTORIES true "${CPACK_TEMPORARY_INSTALL_DIRECTORY}/*")
foreach(entry "${CPACK_TEMPORARY_INSTALL_DIRECTORY}" ${staged})
  if(IS_DIRECTORY "${entry}" AND NOT IS_SYMLINK "${entry}")
    file(CHMOD "${entry}" DIRECTORY_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE
         GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
  endif()
endforeach()

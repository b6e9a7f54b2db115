# Run by cpack on the staged files before it packs them (CPACK_PRE_BUILD_SCRIPTS): every
# folder rwxr-xr-x, whatever the umask of whoever packs, as the files already are (install()
# gives each its mode), so that the same sources give the same package contents. (The .deb's
# own ar headers still record the mode of the files cpack writes them from, which follows
# the umask; dpkg reads nothing from them.)
file(GLOB_RECURSE przelicznik_staged LIST_DIRECTORIES true "${CPACK_TEMPORARY_INSTALL_DIRECTORY}/*")
foreach(entry "${CPACK_TEMPORARY_INSTALL_DIRECTORY}" ${przelicznik_staged})
  if(IS_DIRECTORY "${entry}" AND NOT IS_SYMLINK "${entry}")
    file(CHMOD "${entry}" DIRECTORY_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE
         GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
  endif()
endforeach()

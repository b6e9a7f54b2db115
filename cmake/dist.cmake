# The source package: the commit checked out, as git has it, in one folder NAME, as OUTPUT (a
# .tar.gz). git archive writes each file's mode from the commit (tar.umask 022) and each time
# from the commit's, so the bytes follow from the commit alone; what is not committed, edits
# and stray files alike, is not in it.
#
#   cmake -DGIT=git -DSOURCE=. -DNAME=przelicznik-czasu-1.0.0 -DOUTPUT=x.tar.gz -P cmake/dist.cmake
if(NOT GIT)
  message(FATAL_ERROR "The source package is made with git archive: apt-get install git")
endif()
execute_process(COMMAND "${GIT}" -C "${SOURCE}" rev-parse --show-toplevel
                OUTPUT_VARIABLE top OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET)
if(NOT top STREQUAL SOURCE)
  message(FATAL_ERROR "The source package is made from a git checkout of the sources, with "
                      "git archive; ${SOURCE} is not one")
endif()
execute_process(COMMAND "${GIT}" -C "${SOURCE}" -c tar.umask=022 archive --format=tar.gz
                        "--prefix=${NAME}/" -o "${OUTPUT}" HEAD
                RESULT_VARIABLE failed)
if(failed)
  message(FATAL_ERROR "git archive could not make ${OUTPUT}")
endif()
execute_process(COMMAND "${GIT}" -C "${SOURCE}" status --porcelain --untracked-files=no
                OUTPUT_VARIABLE changed)
if(changed)
  message(STATUS "Uncommitted changes are not in the source package, which holds HEAD")
endif()
message(STATUS "The source package: ${OUTPUT}")

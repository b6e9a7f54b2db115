# The code that runs under qemu-user calls nothing that forks or starts a thread: on some
# hosts qemu-user spins for ever in a guest's fork() or new thread (posix_spawn, which the
# tests start the program by, is not affected). Each object file or archive given is read
# with NM for such calls: fork and its kin, a new thread (POSIX's, C's, std::thread's), a
# shell (system, popen: the tests look tools up on PATH instead), and a GoogleTest death test,
# which forks.
#
#   cmake -DNM=nm -P fork_nothing_test.cmake FILE...
set(forbidden fork vfork clone clone3 pthread_create thrd_create system popen
    "_ZNSt6thread15_M_start_thread[^\n]*" "_ZN7testing8internal9DeathTest6Create[^\n]*")
list(JOIN forbidden "|" forbidden)
set(found "")
set(read 0)
# Each argument a file or a list of them (a target's objects).
set(files "")
math(EXPR last "${CMAKE_ARGC} - 1")
foreach(index RANGE 4 ${last})
  list(APPEND files ${CMAKE_ARGV${index}})
endforeach()
foreach(file ${files})
  execute_process(COMMAND "${NM}" --undefined-only "${file}" OUTPUT_VARIABLE listing
                  RESULT_VARIABLE failed)
  if(failed)
    message(FATAL_ERROR "${NM} cannot read ${file}")
  endif()
  math(EXPR read "${read} + 1")
  string(REGEX MATCHALL "[ \t]U (${forbidden})(@[^\n]*)?\n" calls "${listing}")
  foreach(call ${calls})
    string(STRIP "${call}" call)
    string(APPEND found "\n  ${file}: ${call}")
  endforeach()
endforeach()
if(read EQUAL 0)
  message(FATAL_ERROR "no file given to read")
endif()
if(NOT found STREQUAL "")
  message(FATAL_ERROR "Code that runs under qemu-user forks or starts a thread:${found}")
endif()
message(STATUS "${read} files read: none calls fork, a new thread, a shell or a death test")

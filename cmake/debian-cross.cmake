# Cross-compiles for another of Debian's architectures with Debian's cross compiler, and runs
# what it builds (the tests) under qemu-user, or on an x86-64 machine a 32-bit x86 program
# natively. The triplet names the target:
#
#   cmake -S . -B build-s390x --toolchain cmake/debian-cross.cmake \
#     -DPRZELICZNIK_TRIPLET=s390x-linux-gnu -DBUILD_TESTING=ON
#
# It needs g++-<triplet> (g++-s390x-linux-gnu) and qemu-user-static; the tests build
# GoogleTest with the same compiler from the source Debian ships (googletest).
# The checks CMake compiles read this file again, in projects of their own that see only the
# environment (CMAKE_TRY_COMPILE_PLATFORM_VARIABLES reaches a check's source file, not the
# whole project that check_ipo_supported builds).
if(PRZELICZNIK_TRIPLET)
  set(ENV{PRZELICZNIK_TRIPLET} ${PRZELICZNIK_TRIPLET})
else()
  set(PRZELICZNIK_TRIPLET $ENV{PRZELICZNIK_TRIPLET})
endif()

# Each triplet, its processor as CMake names it (as debhelper does), and qemu's name for it.
set(przelicznik_cross_targets aarch64-linux-gnu:aarch64:aarch64 arm-linux-gnueabihf:armv7l:arm
    i686-linux-gnu:i686:i386 powerpc64le-linux-gnu:ppc64le:ppc64le
    riscv64-linux-gnu:riscv64:riscv64 s390x-linux-gnu:s390x:s390x m68k-linux-gnu:m68k:m68k)
set(przelicznik_target ${przelicznik_cross_targets})
list(FILTER przelicznik_target INCLUDE REGEX "^${PRZELICZNIK_TRIPLET}:")
if(NOT PRZELICZNIK_TRIPLET OR NOT przelicznik_target)
  list(TRANSFORM przelicznik_cross_targets REPLACE ":.*" "")
  list(JOIN przelicznik_cross_targets ", " przelicznik_known)
  message(FATAL_ERROR "cmake/debian-cross.cmake needs -DPRZELICZNIK_TRIPLET= one of: "
                      "${przelicznik_known}")
endif()
string(REPLACE ":" ";" przelicznik_target "${przelicznik_target}")
list(GET przelicznik_target 1 CMAKE_SYSTEM_PROCESSOR)
list(GET przelicznik_target 2 przelicznik_qemu)

set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_C_COMPILER ${PRZELICZNIK_TRIPLET}-gcc)
set(CMAKE_CXX_COMPILER ${PRZELICZNIK_TRIPLET}-g++)
set(CMAKE_FIND_ROOT_PATH /usr/${PRZELICZNIK_TRIPLET})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
# The target's C library and loader come from the cross compiler's folder.
if(przelicznik_qemu STREQUAL i386 AND CMAKE_HOST_SYSTEM_PROCESSOR MATCHES "^(x86_64|AMD64|amd64)$")
  # An x86-64 processor runs 32-bit x86 programs itself, through their own loader; qemu-user
  # (7.2) hangs in the first thread such a program starts.
  set(CMAKE_CROSSCOMPILING_EMULATOR /usr/${PRZELICZNIK_TRIPLET}/lib/ld-linux.so.2 --library-path
                                    /usr/${PRZELICZNIK_TRIPLET}/lib)
else()
  set(CMAKE_CROSSCOMPILING_EMULATOR /usr/bin/qemu-${przelicznik_qemu}-static -L
                                    /usr/${PRZELICZNIK_TRIPLET})
endif()

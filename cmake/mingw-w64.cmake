# Cross-compiles the Windows program with MinGW-w64, from Linux or macOS:
#
#   cmake -S . -B build-windows --toolchain cmake/mingw-w64.cmake
#   cmake -S . -B build-windows --toolchain cmake/mingw-w64.cmake -DPRZELICZNIK_MINGW_COMPILER=clang
#   cmake -S . -B build-arm64 --toolchain cmake/mingw-w64.cmake -DPRZELICZNIK_MINGW_ARCH=aarch64 \
#     -DPRZELICZNIK_MINGW_COMPILER=clang
#
# PRZELICZNIK_MINGW_ARCH: x86_64 (the default) or aarch64; PRZELICZNIK_MINGW_COMPILER: gcc (the
# default) or clang. Each toolchain is found one way: MinGW-w64 g++ by its names (Debian's in
# its posix thread model, whose std::thread GoogleTest needs, or the plain one of Fedora's,
# Arch's, Homebrew's and MSYS2's); llvm-mingw's clang by its name; or else clang told the
# target, over the C++ library of Debian's MinGW-w64 g++ (Debian has no llvm-mingw). Where
# Wine is installed the tests run under it.

# Stops the configure with one error, the reason: a compiler and a build program set first,
# for this run only, so that CMake's own steps after a toolchain file's error say nothing
# more.
macro(przelicznik_refuse)
  set(CMAKE_CXX_COMPILER "${CMAKE_COMMAND}")
  set(CMAKE_C_COMPILER "${CMAKE_COMMAND}")
  set(CMAKE_MAKE_PROGRAM "${CMAKE_COMMAND}")
  message(FATAL_ERROR ${ARGN})
endmacro()

# The checks CMake compiles read this file again, in projects of their own that see only the
# environment (as debian-cross.cmake says).
foreach(setting PRZELICZNIK_MINGW_ARCH PRZELICZNIK_MINGW_COMPILER)
  if(${setting})
    set(ENV{${setting}} ${${setting}})
  else()
    set(${setting} $ENV{${setting}})
  endif()
endforeach()
if(NOT PRZELICZNIK_MINGW_ARCH)
  set(PRZELICZNIK_MINGW_ARCH x86_64)
endif()
if(NOT PRZELICZNIK_MINGW_COMPILER)
  set(PRZELICZNIK_MINGW_COMPILER gcc)
endif()
set(przelicznik_target ${PRZELICZNIK_MINGW_ARCH}-w64-mingw32)
if(PRZELICZNIK_MINGW_ARCH STREQUAL aarch64 AND PRZELICZNIK_MINGW_COMPILER STREQUAL gcc)
  przelicznik_refuse("cmake/mingw-w64.cmake: MinGW-w64's g++ does not build for Windows on "
                     "ARM64, LLVM's MinGW toolchain (llvm-mingw) does: "
                     "-DPRZELICZNIK_MINGW_COMPILER=clang")
endif()

set(CMAKE_SYSTEM_NAME Windows)
if(PRZELICZNIK_MINGW_ARCH STREQUAL aarch64)
  set(CMAKE_SYSTEM_PROCESSOR ARM64)
else()
  set(CMAKE_SYSTEM_PROCESSOR AMD64)
endif()

# The C compiler too, for what the tests build beside the program (GoogleTest's project).
if(PRZELICZNIK_MINGW_COMPILER STREQUAL gcc)
  find_program(przelicznik_mingw_cxx NAMES ${przelicznik_target}-g++-posix ${przelicznik_target}-g++)
  find_program(przelicznik_mingw_cc NAMES ${przelicznik_target}-gcc-posix ${przelicznik_target}-gcc)
  set(przelicznik_install_hint "apt-get install g++-mingw-w64-x86-64 (dnf install mingw64-gcc-c++, brew install mingw-w64)")
elseif(PRZELICZNIK_MINGW_COMPILER STREQUAL clang)
  find_program(przelicznik_mingw_cxx NAMES ${przelicznik_target}-clang++)
  find_program(przelicznik_mingw_cc NAMES ${przelicznik_target}-clang)
  set(przelicznik_install_hint "llvm-mingw, with its bin folder on PATH, or clang with g++-mingw-w64-x86-64")
  file(GLOB przelicznik_debian_gcc /usr/lib/gcc/${przelicznik_target}/*-posix)
  # (clang's own names kept apart from llvm-mingw's, so that a configure again, which finds
  # llvm-mingw's still missing, takes this way again.)
  find_program(przelicznik_clang clang++)
  find_program(przelicznik_clang_c clang)
  if(NOT przelicznik_mingw_cxx AND przelicznik_debian_gcc AND przelicznik_clang)
    set(przelicznik_mingw_cxx ${przelicznik_clang})
    set(przelicznik_mingw_cc ${przelicznik_clang_c})
    list(GET przelicznik_debian_gcc 0 przelicznik_gcc)
    set(CMAKE_CXX_COMPILER_TARGET ${przelicznik_target})
    set(CMAKE_C_COMPILER_TARGET ${przelicznik_target})
    set(CMAKE_CXX_FLAGS_INIT "-isystem ${przelicznik_gcc}/include/c++ -isystem ${przelicznik_gcc}/include/c++/${przelicznik_target}")
    # That C++ library's threads are winpthreads', which clang's driver does not name; LLVM's
    # linker, as llvm-mingw's, finds them wherever they stand on the line.
    set(przelicznik_link_folder "-L${przelicznik_gcc} -fuse-ld=lld")
    set(CMAKE_CXX_STANDARD_LIBRARIES "-lkernel32 -luser32 -lgdi32 -lwinspool -lshell32 -lole32 -loleaut32 -luuid -lcomdlg32 -ladvapi32 -lpthread"
        CACHE STRING "Libraries linked into every C++ program")
  endif()
endif()
if(NOT przelicznik_mingw_cxx)
  przelicznik_refuse("No MinGW-w64 ${PRZELICZNIK_MINGW_COMPILER} for ${przelicznik_target} "
                     "(PRZELICZNIK_MINGW_COMPILER gcc or clang): ${przelicznik_install_hint}")
endif()
set(CMAKE_CXX_COMPILER ${przelicznik_mingw_cxx})
set(CMAKE_C_COMPILER ${przelicznik_mingw_cc})
# The resource compiler for the target: the toolchain's own, or LLVM's, which takes every
# target; a plain windres is x86-64's.
set(przelicznik_windres ${przelicznik_target}-windres llvm-windres)
if(PRZELICZNIK_MINGW_ARCH STREQUAL x86_64)
  list(APPEND przelicznik_windres windres)
endif()
find_program(CMAKE_RC_COMPILER NAMES ${przelicznik_windres})

set(CMAKE_FIND_ROOT_PATH /usr/${przelicznik_target})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
# One .exe that needs no DLL beside the system's.
set(CMAKE_EXE_LINKER_FLAGS_INIT "-static ${przelicznik_link_folder}")

# The tests, built for Windows, run under Wine where it is installed.
find_program(przelicznik_wine wine)
if(przelicznik_wine)
  set(CMAKE_CROSSCOMPILING_EMULATOR ${przelicznik_wine})
endif()

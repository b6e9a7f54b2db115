# Cross-compiles the Windows program with MinGW-w64, from Linux or macOS:
#
#   cmake -S . -B build-windows --toolchain cmake/mingw-w64.cmake
#   cmake -S . -B build-windows --toolchain cmake/mingw-w64.cmake -DPRZELICZNIK_MINGW_COMPILER=clang
#   cmake -S . -B build-arm64 --toolchain cmake/mingw-w64.cmake -DPRZELICZNIK_MINGW_ARCH=aarch64 \
#     -DPRZELICZNIK_MINGW_COMPILER=clang
#
# PRZELICZNIK_MINGW_ARCH is x86_64 (the default) or aarch64 (Windows on ARM, which only
# LLVM's MinGW toolchains build for); PRZELICZNIK_MINGW_COMPILER is gcc (the default) or
# clang. The compiler is looked for by the names the toolchains give it: Debian's g++ in its
# posix thread model (x86_64-w64-mingw32-g++-posix, whose std::thread GoogleTest needs; the
# program starts no thread and links nothing of it), the plain MinGW-w64 name of Fedora's,
# Arch's, Homebrew's and MSYS2's (x86_64-w64-mingw32-g++), llvm-mingw's
# (x86_64-w64-mingw32-clang++), or else clang++ told
# the target, with the C++ library of an installed MinGW-w64 g++ (Debian's clang with its
# g++-mingw-w64). Where Wine is installed the tests run under it.
#
# The checks CMake compiles read this file again, in projects of their own that see only the
# environment.
# Stops the configure with one error, the reason: a compiler and a build program set first, if
# only for this run, so that CMake's own steps after a toolchain file's error say nothing
# more.
macro(przelicznik_refuse)
  set(CMAKE_CXX_COMPILER "${CMAKE_COMMAND}")
  set(CMAKE_C_COMPILER "${CMAKE_COMMAND}")
  set(CMAKE_MAKE_PROGRAM "${CMAKE_COMMAND}")
  message(FATAL_ERROR ${ARGN})
endmacro()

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
if(NOT PRZELICZNIK_MINGW_ARCH MATCHES "^(x86_64|aarch64)$" OR
   NOT PRZELICZNIK_MINGW_COMPILER MATCHES "^(gcc|clang)$")
  przelicznik_refuse("cmake/mingw-w64.cmake: PRZELICZNIK_MINGW_ARCH is x86_64 or aarch64, "
                      "PRZELICZNIK_MINGW_COMPILER gcc or clang")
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
else()
  find_program(przelicznik_mingw_cxx NAMES ${przelicznik_target}-clang++)
  find_program(przelicznik_mingw_cc NAMES ${przelicznik_target}-clang)
  if(PRZELICZNIK_MINGW_ARCH STREQUAL aarch64)
    set(przelicznik_install_hint "llvm-mingw, with its bin folder on PATH (only it builds for ARM64)")
  else()
    set(przelicznik_install_hint "llvm-mingw, or clang with g++-mingw-w64-x86-64")
  endif()
  if(NOT przelicznik_mingw_cxx)
    # clang itself, with the headers and libraries of a MinGW-w64 g++ beside it.
    find_program(przelicznik_clang clang++)
    find_program(przelicznik_clang_c clang)
    # Debian's in its posix thread model, as with g++ above, or any other's.
    file(GLOB przelicznik_gcc_folders /usr/lib/gcc/${przelicznik_target}/*-posix)
    file(GLOB przelicznik_other_folders /usr/lib/gcc/${przelicznik_target}/[0-9]*)
    list(APPEND przelicznik_gcc_folders ${przelicznik_other_folders})
    if(przelicznik_clang AND przelicznik_gcc_folders)
      list(GET przelicznik_gcc_folders 0 przelicznik_gcc)
      set(przelicznik_mingw_cxx ${przelicznik_clang})
      set(przelicznik_mingw_cc ${przelicznik_clang_c})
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
endif()
if(NOT przelicznik_mingw_cxx)
  przelicznik_refuse("No MinGW-w64 ${PRZELICZNIK_MINGW_COMPILER} for ${przelicznik_target}: "
                      "${przelicznik_install_hint}")
endif()
set(CMAKE_CXX_COMPILER ${przelicznik_mingw_cxx})
set(CMAKE_C_COMPILER ${przelicznik_mingw_cc})
# The resource compiler for the target: the toolchain's own, or LLVM's, which takes every
# target; a plain windres is x86-64's.
if(PRZELICZNIK_MINGW_ARCH STREQUAL aarch64)
  find_program(CMAKE_RC_COMPILER NAMES ${przelicznik_target}-windres llvm-windres)
else()
  find_program(CMAKE_RC_COMPILER NAMES ${przelicznik_target}-windres llvm-windres windres)
endif()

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

# What the build asks of the compiler and linker beyond warnings, hardening and float rules,
# each flag in the toolchain's own terms and tried on it first: GCC's and clang's options are
# not given to MSVC, nor GNU ld's to Apple's linker.
include(CheckCXXCompilerFlag)
include(CheckLinkerFlag)

# Debug information and assertion texts name the source and build folders as ".", at the
# link too (where link-time optimisation writes its own), so that the same sources give the
# same program, build ID and all, from any folder.
check_cxx_compiler_flag(-ffile-prefix-map=a=b PRZELICZNIK_COMPILER_MAPS_FILE_PREFIXES)
if(PRZELICZNIK_COMPILER_MAPS_FILE_PREFIXES)
  # The build folder last, so that it is the one taken where it lies within the sources.
  set(przelicznik_prefix_maps -ffile-prefix-map=${PROJECT_SOURCE_DIR}=.
                              -ffile-prefix-map=${PROJECT_BINARY_DIR}=.)
  add_compile_options(${przelicznik_prefix_maps})
  add_link_options(${przelicznik_prefix_maps})
endif()

if(MSVC)
  # One .exe that needs no runtime DLL beside the system's, as with MinGW-w64's -static.
  set(CMAKE_MSVC_RUNTIME_LIBRARY "MultiThreaded$<$<CONFIG:Debug>:Debug>")
  # The C library's portable calls (getenv, strerror, fopen), not Microsoft's _s variants.
  add_compile_definitions(_CRT_SECURE_NO_WARNINGS)
endif()

# The program raises no exceptions, so it needs no unwinding support from a C++ runtime
# (MSVC keeps its default, /EHsc, which costs nothing where nothing throws). It needs only the
# C library at run time: the compiler's helpers are linked in, and a C++ runtime that nothing
# uses is not named, where the linker has those options (GNU ld and lld on ELF systems; Apple's
# linker has neither and needs neither).
check_cxx_compiler_flag(-fno-exceptions PRZELICZNIK_COMPILER_TAKES_NO_EXCEPTIONS)
if(NOT APPLE AND NOT WIN32)
  check_linker_flag(CXX -static-libgcc PRZELICZNIK_LINKER_TAKES_STATIC_LIBGCC)
  check_linker_flag(CXX LINKER:--as-needed PRZELICZNIK_LINKER_TAKES_AS_NEEDED)
endif()
function(przelicznik_lean_program program)
  if(PRZELICZNIK_COMPILER_TAKES_NO_EXCEPTIONS)
    foreach(target ${program} ${ARGN})
      target_compile_options(${target} PRIVATE -fno-exceptions)
    endforeach()
  endif()
  if(PRZELICZNIK_LINKER_TAKES_STATIC_LIBGCC)
    target_link_options(${program} PRIVATE -static-libgcc)
  endif()
  if(PRZELICZNIK_LINKER_TAKES_AS_NEEDED)
    target_link_options(${program} PRIVATE LINKER:--as-needed)
  endif()
endfunction()

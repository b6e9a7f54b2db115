# The hardening a distribution builds its packages with, as far as this compiler, linker and
# processor take it: stack protector and stack-clash probes, fortified C library calls,
# control-flow protection on x86 and branch protection on arm64 (as Debian's build flags
# have them, and neither elsewhere), a position-independent executable, and relocations made
# read-only at start. Each flag is tried on this toolchain first, and goes to every target of
# the build, the tests' too, as a distribution's flags would (its build-log checks look at
# every line). A caller that gives a flag of its own for any of these, either way
# (-fno-stack-protector as much as -fstack-protector-all), keeps its own.
#
# Sets PRZELICZNIK_HARDENED_WITH, in the cache, to the features the program is built with,
# for the package test to expect: stack-protector stack-clash fortify cf-protection
# branch-protection pie relro bindnow.
set(przelicznik_features "")
if(NOT PRZELICZNIK_HARDENING OR PRZELICZNIK_SANITIZE OR WIN32
   OR NOT CMAKE_CXX_COMPILER_ID MATCHES "GNU|Clang")
  set(PRZELICZNIK_HARDENED_WITH "" CACHE INTERNAL "")
  return()
endif()

include(CheckCXXCompilerFlag)
include(CheckCXXSourceCompiles)
include(CheckLinkerFlag)
include(CheckPIESupported)

# Everything the caller's flags say for the build types this tree builds.
set(przelicznik_caller_flags " ${CMAKE_CXX_FLAGS} ${CMAKE_EXE_LINKER_FLAGS}")
foreach(config ${CMAKE_BUILD_TYPE} ${CMAKE_CONFIGURATION_TYPES})
  string(TOUPPER "${config}" config)
  string(APPEND przelicznik_caller_flags
         " ${CMAKE_CXX_FLAGS_${config}} ${CMAKE_EXE_LINKER_FLAGS_${config}}")
endforeach()
string(APPEND przelicznik_caller_flags " ")

# True where the caller's flags hold one matching `pattern`, a regular expression for one
# whole flag.
function(przelicznik_caller_gives pattern result)
  if(przelicznik_caller_flags MATCHES "[ ,]${pattern}[ ,]")
    set(${result} TRUE PARENT_SCOPE)
  else()
    set(${result} FALSE PARENT_SCOPE)
  endif()
endfunction()

# The processor the compiler builds for, from its own predefined macros.
check_cxx_source_compiles("#if !defined(__x86_64__) && !defined(__i386__)\n#error\n#endif\nint main() {}"
                          PRZELICZNIK_TARGET_X86)
check_cxx_source_compiles("#ifndef __aarch64__\n#error\n#endif\nint main() {}"
                          PRZELICZNIK_TARGET_ARM64)

# A compiler flag for a feature, where the compiler takes it and the caller says nothing of
# it; with link-time optimisation the code is generated at the link, so `AT_LINK` there too.
function(przelicznik_harden feature caller_pattern flag)
  cmake_parse_arguments(PARSE_ARGV 3 option "AT_LINK" "" "")
  przelicznik_caller_gives("${caller_pattern}" given)
  if(given)
    return()
  endif()
  string(MAKE_C_IDENTIFIER "PRZELICZNIK_COMPILER_TAKES${flag}" takes)
  check_cxx_compiler_flag(${flag} ${takes})
  if(NOT ${takes})
    return()
  endif()
  add_compile_options(${flag})
  if(option_AT_LINK)
    add_link_options(${flag})
  endif()
  set(przelicznik_features ${przelicznik_features} ${feature} PARENT_SCOPE)
endfunction()

przelicznik_harden(stack-protector "-f(no-)?stack-protector(-[a-z]+)?" -fstack-protector-strong)
przelicznik_harden(stack-clash "-f(no-)?stack-clash-protection" -fstack-clash-protection)
if(PRZELICZNIK_TARGET_X86)
  przelicznik_harden(cf-protection "-f(no-)?cf-protection(=[a-z]+)?" -fcf-protection AT_LINK)
elseif(PRZELICZNIK_TARGET_ARM64)
  przelicznik_harden(branch-protection "-mbranch-protection=[a-z+-]+"
                     -mbranch-protection=standard AT_LINK)
endif()

# Fortification needs optimisation; a caller's -D or -U of it, in any build type, wins.
przelicznik_caller_gives("-[DU] *_FORTIFY_SOURCE(=[0-9]*)?" given)
if(NOT given)
  add_compile_definitions($<$<NOT:$<CONFIG:Debug>>:_FORTIFY_SOURCE=3>)
  list(APPEND przelicznik_features fortify)
endif()

przelicznik_caller_gives("-(no-)?pie|-f(no-)?(pie|PIE|pic|PIC)" given)
if(NOT given)
  check_pie_supported(OUTPUT_VARIABLE przelicznik_pie_output LANGUAGES CXX)
  if(CMAKE_CXX_LINK_PIE_SUPPORTED)
    set(CMAKE_POSITION_INDEPENDENT_CODE ON)
    list(APPEND przelicznik_features pie)
  endif()
endif()

# Each linker keyword on its own, where the linker takes it, in any of the forms a caller
# writes it or its opposite (-Wl,-z,norelro, -Wl,-znow, -z lazy).
foreach(keyword relro now)
  set(opposite no${keyword})
  set(feature ${keyword})
  if(keyword STREQUAL now)
    set(opposite lazy)
    set(feature bindnow)
  endif()
  przelicznik_caller_gives("-z[, ]?(${keyword}|${opposite})" given)
  if(given)
    continue()
  endif()
  check_linker_flag(CXX "LINKER:-z,${keyword}" PRZELICZNIK_LINKER_TAKES_Z_${keyword})
  if(PRZELICZNIK_LINKER_TAKES_Z_${keyword})
    add_link_options(LINKER:-z,${keyword})
    list(APPEND przelicznik_features ${feature})
  endif()
endforeach()

set(PRZELICZNIK_HARDENED_WITH "${przelicznik_features}" CACHE INTERNAL "")
message(STATUS "Hardening: ${przelicznik_features}")

# The hardening a distribution builds its packages with: stack protector and stack-clash
# probes, fortified C library calls, control-flow protection, a position-independent
# executable and relocations made read-only at start. A caller that gives a flag of its own
# for any of these keeps its own, flag by flag.
if(NOT PRZELICZNIK_HARDENING OR PRZELICZNIK_SANITIZE OR WIN32
   OR NOT CMAKE_CXX_COMPILER_ID MATCHES "GNU|Clang")
  return()
endif()

set(przelicznik_caller_flags "${CMAKE_CXX_FLAGS} ${CMAKE_EXE_LINKER_FLAGS}")
set(przelicznik_hardened przelicznik_numbers przelicznik_console przelicznik_dialogue
    przelicznik-czasu)
foreach(target ${przelicznik_hardened})
  if(NOT przelicznik_caller_flags MATCHES "fstack-protector")
    target_compile_options(${target} PRIVATE -fstack-protector-strong)
  endif()
  if(NOT przelicznik_caller_flags MATCHES "fstack-clash-protection")
    target_compile_options(${target} PRIVATE -fstack-clash-protection)
  endif()
  if(NOT przelicznik_caller_flags MATCHES "fcf-protection")
    # Also at the link, where link-time optimisation generates the code.
    target_compile_options(${target} PRIVATE -fcf-protection)
    target_link_options(${target} PRIVATE -fcf-protection)
  endif()
  # Fortification needs optimisation.
  if(NOT przelicznik_caller_flags MATCHES "_FORTIFY_SOURCE")
    target_compile_definitions(${target} PRIVATE
                               $<$<NOT:$<CONFIG:Debug>>:_FORTIFY_SOURCE=3>)
  endif()
endforeach()

include(CheckPIESupported)
check_pie_supported(LANGUAGES CXX)
set_property(TARGET przelicznik-czasu PROPERTY POSITION_INDEPENDENT_CODE ON)
foreach(library przelicznik_numbers przelicznik_console przelicznik_dialogue)
  target_compile_options(${library} PRIVATE -fPIE)
endforeach()
# Each linker keyword on its own, in any of the forms a caller writes it (-Wl,-z,now,
# -Wl,-znow, -z now).
foreach(keyword relro now)
  if(NOT przelicznik_caller_flags MATCHES "-z[, ]?${keyword}([, ]|$)")
    target_link_options(przelicznik-czasu PRIVATE -Wl,-z,${keyword})
  endif()
endforeach()

# Strict warnings for the project's own targets; errors when PRZELICZNIK_WERROR is on (CI).
function(przelicznik_warnings target)
  target_compile_options(${target} PRIVATE
    -Wall -Wextra -Wpedantic -Wconversion -Wsign-conversion -Wshadow -Wold-style-cast
    -Wcast-qual -Wdouble-promotion -Wformat=2 -Wimplicit-fallthrough -Wundef)
  if(PRZELICZNIK_WERROR)
    target_compile_options(${target} PRIVATE -Werror)
  endif()
endfunction()

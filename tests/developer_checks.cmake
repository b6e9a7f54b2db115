# Checks for the project's own developers (CI turns them on), compiled with the build and
# failing it: nothing here is a test a distribution's build needs.

# Each header of a layer compiles on its own, with the include folders of its layer and of
# those below it only: a header that reaches up to a layer above does not build, header-only
# files included.
foreach(library przelicznik_numbers przelicznik_console przelicznik_dialogue)
  get_target_property(folder ${library} SOURCE_DIR)
  file(GLOB headers ${folder}/*.h)
  set(sources "")
  foreach(header ${headers})
    get_filename_component(name ${header} NAME)
    set(source ${PROJECT_BINARY_DIR}/stand_alone/${name}.cpp)
    file(CONFIGURE OUTPUT ${source} CONTENT "#include \"${name}\"\n")
    list(APPEND sources ${source})
  endforeach()
  add_library(${library}_headers OBJECT ${sources})
  target_link_libraries(${library}_headers PRIVATE ${library})
  przelicznik_warnings(${library}_headers)
endforeach()

# The tables made when the program is compiled fit every compiler's default budget for
# compile-time evaluation: MSVC's is 100,000 steps (/constexpr:steps). The program's sources
# are compiled again with clang's budget set to a quarter of that (its steps count coarser
# than MSVC's), or g++'s operations (finer still) to all of it: a table that grew past them
# stops this build.
if(CMAKE_CXX_COMPILER_ID MATCHES "Clang" AND NOT MSVC)
  set(budget_flag -fconstexpr-steps=25000)
elseif(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
  set(budget_flag -fconstexpr-ops-limit=100000)
else()
  return()
endif()
set(budget_sources ${PROJECT_SOURCE_DIR}/src/dialogue/menu_loop.cpp)
foreach(layer numbers console dialogue)
  get_target_property(sources przelicznik_${layer} SOURCES)
  foreach(source ${sources})
    list(APPEND budget_sources ${PROJECT_SOURCE_DIR}/src/${layer}/${source})
  endforeach()
endforeach()
add_library(constexpr_budget OBJECT ${budget_sources})
target_link_libraries(constexpr_budget PRIVATE przelicznik_dialogue)
target_compile_options(constexpr_budget PRIVATE ${budget_flag})

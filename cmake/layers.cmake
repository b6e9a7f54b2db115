# Each header of a layer compiles on its own, with the include folders of its layer and of
# those below it only: a header that reaches up to a layer above does not build, header-only
# files included.
function(przelicznik_headers_stand_alone library)
  get_target_property(folder ${library} SOURCE_DIR)
  file(GLOB headers ${folder}/*.h)
  set(sources "")
  foreach(header ${headers})
    get_filename_component(name ${header} NAME)
    set(source ${CMAKE_CURRENT_BINARY_DIR}/stand_alone/${name}.cpp)
    file(CONFIGURE OUTPUT ${source} CONTENT "#include \"${name}\"\n")
    list(APPEND sources ${source})
  endforeach()
  add_library(${library}_headers OBJECT ${sources})
  target_link_libraries(${library}_headers PRIVATE ${library})
  przelicznik_warnings(${library}_headers)
endfunction()

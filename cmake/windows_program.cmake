# The Windows program, cross-compiled with MinGW-w64 in a build folder of its own
# (windows/przelicznik-czasu.exe), for a Linux build that asks for it.
if(WIN32)
  message(FATAL_ERROR "PRZELICZNIK_WINDOWS cross-builds from Linux; this build is for Windows "
                      "already: leave the option out")
endif()
if(PRZELICZNIK_SANITIZE)
  message(FATAL_ERROR "The Windows program is not built under the sanitizers: leave out "
                      "PRZELICZNIK_WINDOWS or PRZELICZNIK_SANITIZE")
endif()
find_program(PRZELICZNIK_MINGW_CXX NAMES x86_64-w64-mingw32-g++-win32 x86_64-w64-mingw32-g++)
if(NOT PRZELICZNIK_MINGW_CXX)
  message(FATAL_ERROR "The Windows program needs MinGW-w64: apt-get install g++-mingw-w64-x86-64")
endif()
include(ExternalProject)
ExternalProject_Add(windows_program
  SOURCE_DIR ${PROJECT_SOURCE_DIR}
  BINARY_DIR ${PROJECT_BINARY_DIR}/windows
  CMAKE_ARGS -DCMAKE_TOOLCHAIN_FILE=${PROJECT_SOURCE_DIR}/cmake/mingw-w64.cmake
             -DBUILD_TESTING=OFF
             -DCMAKE_BUILD_TYPE=Release -DPRZELICZNIK_WERROR=${PRZELICZNIK_WERROR}
  BUILD_COMMAND ${CMAKE_COMMAND} --build <BINARY_DIR> --target przelicznik-czasu
  INSTALL_COMMAND ""
  BUILD_ALWAYS ON)
set(PRZELICZNIK_WINDOWS_PROGRAM ${PROJECT_BINARY_DIR}/windows/przelicznik-czasu.exe)

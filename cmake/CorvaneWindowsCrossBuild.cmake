# From the Linux build: the Windows runner's cross build as a step of its own (build/<preset>/windows),
# run on every build so that the tests under wine see a current program. Without the mingw-w64
# compiler (scripts/setup.sh installs it) the step and its tests are left out.
include(ExternalProject)

set(CORVANE_WINDOWS_TOOLCHAIN "${PROJECT_SOURCE_DIR}/cmake/toolchains/mingw-w64-x86_64.cmake")
find_program(CORVANE_MINGW_CXX x86_64-w64-mingw32-g++-posix)
if(NOT CORVANE_MINGW_CXX)
  message(STATUS "No x86_64-w64-mingw32-g++-posix: the Windows runner and its tests are not built")
  return()
endif()

set(CORVANE_WINDOWS_BUILD_DIR "${CMAKE_BINARY_DIR}/windows" CACHE INTERNAL "")
ExternalProject_Add(corvane_windows
  SOURCE_DIR "${PROJECT_SOURCE_DIR}"
  BINARY_DIR "${CORVANE_WINDOWS_BUILD_DIR}"
  CMAKE_ARGS -G Ninja "-DCMAKE_TOOLCHAIN_FILE=${CORVANE_WINDOWS_TOOLCHAIN}" -DCMAKE_BUILD_TYPE=Release
             -DCORVANE_BUILD_TESTS=ON
  # One job: the step runs beside the other jobs of this build.
  BUILD_COMMAND ${CMAKE_COMMAND} --build "${CORVANE_WINDOWS_BUILD_DIR}" -j 1
  BUILD_ALWAYS ON
  INSTALL_COMMAND ""
  USES_TERMINAL_BUILD ON)

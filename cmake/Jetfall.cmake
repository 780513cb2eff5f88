# Shared build settings and small helpers used by every folder's CMakeLists.txt.

find_program(CCACHE_PROGRAM ccache)
if(CCACHE_PROGRAM)
  set(CMAKE_CXX_COMPILER_LAUNCHER "${CCACHE_PROGRAM}")
  set(CMAKE_C_COMPILER_LAUNCHER "${CCACHE_PROGRAM}")
endif()

set(JETFALL_WARNINGS -Wall -Wextra -Wpedantic -Wno-unused-parameter)

if(JETFALL_SANITIZE)
  add_compile_options(-fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
  add_link_options(-fsanitize=address,undefined)
endif()

# The program runs as a debug build (debug-only modules active) only when CMake builds Debug.
if(CMAKE_BUILD_TYPE STREQUAL "Debug")
  add_compile_definitions(JETFALL_DEBUG_BUILD=1)
endif()
add_compile_definitions(JETFALL_VERSION="${PROJECT_VERSION}")

find_package(PkgConfig REQUIRED)
find_package(Threads REQUIRED)

set(JETFALL_SKIP "" CACHE STRING "Folders to leave out of the build (work in progress elsewhere)")

# Adds every immediate subfolder of the current folder that has a CMakeLists.txt, in name order,
# so that a new library folder needs no edit of a shared file.
function(jetfall_add_subdirectories)
  file(GLOB children RELATIVE ${CMAKE_CURRENT_SOURCE_DIR} ${CMAKE_CURRENT_SOURCE_DIR}/*)
  list(SORT children)
  foreach(child ${children})
    if(child IN_LIST JETFALL_SKIP)
      continue()
    endif()
    if(IS_DIRECTORY ${CMAKE_CURRENT_SOURCE_DIR}/${child} AND EXISTS ${CMAKE_CURRENT_SOURCE_DIR}/${child}/CMakeLists.txt)
      add_subdirectory(${child})
    endif()
  endforeach()
endfunction()

# jetfall_library(<Name> SOURCES ... DEPS ...): a static library named as its folder, whose
# public headers live in include/ (included as <Name/Header.h> style paths chosen by the folder).
function(jetfall_library name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS;PRIVATE_DEPS" ${ARGN})
  add_library(${name} STATIC ${ARG_SOURCES})
  target_include_directories(${name} PUBLIC ${CMAKE_CURRENT_SOURCE_DIR}/include)
  target_compile_options(${name} PRIVATE ${JETFALL_WARNINGS})
  target_link_libraries(${name} PUBLIC ${ARG_DEPS} PRIVATE ${ARG_PRIVATE_DEPS})
endfunction()

# jetfall_test(<Name> SOURCES ... DEPS ...): one GoogleTest executable whose cases ctest runs one by one.
function(jetfall_test name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_compile_options(${name} PRIVATE ${JETFALL_WARNINGS})
  target_link_libraries(${name} PRIVATE ${ARG_DEPS} GTest::gmock GTest::gtest_main)
  gtest_discover_tests(${name} TEST_PREFIX "${name}." DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT 60
    PROPERTIES ENVIRONMENT "JETFALL_ASSETS=${PROJECT_SOURCE_DIR}/assets")
endfunction()

# jetfall_bench(<Name> SOURCES ... DEPS ...): one Google Benchmark program.
function(jetfall_bench name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_compile_options(${name} PRIVATE ${JETFALL_WARNINGS})
  target_link_libraries(${name} PRIVATE ${ARG_DEPS} benchmark::benchmark)
endfunction()

# Libraries that register module installers through static objects must be linked whole,
# or the linker drops the unreferenced registrations.
function(jetfall_link_whole target)
  foreach(lib ${ARGN})
    target_link_libraries(${target} PRIVATE "$<LINK_LIBRARY:WHOLE_ARCHIVE,${lib}>")
  endforeach()
endfunction()

# Shared build settings and small helpers used by every folder's CMakeLists.txt.

find_program(CCACHE_PROGRAM ccache)
if(CCACHE_PROGRAM)
  set(CMAKE_CXX_COMPILER_LAUNCHER "${CCACHE_PROGRAM}")
  set(CMAKE_C_COMPILER_LAUNCHER "${CCACHE_PROGRAM}")
endif()

set(JETFALL_WARNINGS -Wall -Wextra -Wpedantic -Wno-unused-parameter)
# GCC 12 reports false -Wrestrict overlaps inside std::string when optimising (GCC bug 105329).
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CMAKE_CXX_COMPILER_VERSION VERSION_LESS 13)
  list(APPEND JETFALL_WARNINGS -Wno-restrict)
endif()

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

# jetfall_glob_library(<Name> DEPS ...): a library whose sources are every src/**/*.cpp of its folder.
# Dependencies that do not exist (yet) are left out, so a library can be started before all of the
# libraries it will use; they are linked once every folder has been added (jetfall_link_deferred_deps).
function(jetfall_glob_library name)
  cmake_parse_arguments(ARG "" "" "DEPS;PRIVATE_DEPS" ${ARGN})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/src/*.cpp)
  if(NOT sources)
    # Header-only so far.
    add_library(${name} INTERFACE)
    target_include_directories(${name} INTERFACE ${CMAKE_CURRENT_SOURCE_DIR}/include)
    set_property(TARGET ${name} PROPERTY JETFALL_DEFERRED_SCOPE INTERFACE)
  else()
    jetfall_library(${name} SOURCES ${sources} PRIVATE_DEPS ${ARG_PRIVATE_DEPS})
    set_property(TARGET ${name} PROPERTY JETFALL_DEFERRED_SCOPE PUBLIC)
  endif()
  set_property(TARGET ${name} PROPERTY JETFALL_DEFERRED_DEPS ${ARG_DEPS})
  set_property(GLOBAL APPEND PROPERTY JETFALL_DEFERRED_LIBRARIES ${name})
endfunction()

function(jetfall_link_deferred_deps)
  get_property(libraries GLOBAL PROPERTY JETFALL_DEFERRED_LIBRARIES)
  foreach(name ${libraries})
    get_property(deps TARGET ${name} PROPERTY JETFALL_DEFERRED_DEPS)
    get_property(scope TARGET ${name} PROPERTY JETFALL_DEFERRED_SCOPE)
    foreach(dep ${deps})
      if(TARGET ${dep})
        target_link_libraries(${name} ${scope} ${dep})
      endif()
    endforeach()
  endforeach()
endfunction()

# Links every module library that exists, whole, so that the installers' static registrations are
# kept. Called by programs that run the application context (the game, end-to-end tests).
function(jetfall_link_modules target)
  set(modules
    Brisendo.Core Brisendo.Configs Brisendo.Analytics Brisendo.Saves Game.Flow Brisendo.Ui Brisendo.Wallet
    Brisendo.Advertising Brisendo.Rewards Game.Proto.Shared Brisendo.DebugPanel Game.Analytics
    Brisendo.Sounds Brisendo.Utils Game.Proto.One Game.Proto)
  foreach(module ${modules})
    if(TARGET ${module})
      get_target_property(type ${module} TYPE)
      if(type STREQUAL "STATIC_LIBRARY")
        # The archive is taken whole first; its later ordinary mention then adds nothing twice.
        target_link_libraries(${target} PRIVATE -Wl,--whole-archive $<TARGET_FILE:${module}> -Wl,--no-whole-archive)
        add_dependencies(${target} ${module})
      endif()
      target_link_libraries(${target} PRIVATE ${module})
    endif()
  endforeach()
endfunction()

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

# Dependencies are named as targets. Imported targets ("OpenSSL::Crypto") must exist when they are
# named; our own libraries may be defined later (folders are added in name order), so their names are
# checked once every folder has been added (jetfall_check_dependency_names). Linker flags are refused:
# a library's parts are registered by its registration function, never kept by linking it whole.
function(jetfall_note_dependencies owner)
  foreach(dep ${ARGN})
    if(dep MATCHES "^-" OR dep MATCHES "\\$<")
      message(FATAL_ERROR "${owner}: '${dep}' is not a dependency; name libraries, not linker flags")
    elseif(dep MATCHES "::")
      if(NOT TARGET ${dep})
        message(FATAL_ERROR "${owner} depends on '${dep}', which is not a known target")
      endif()
    else()
      set_property(GLOBAL APPEND PROPERTY JETFALL_NAMED_DEPENDENCIES "${owner}|${dep}")
    endif()
  endforeach()
endfunction()

function(jetfall_check_dependency_names)
  get_property(pairs GLOBAL PROPERTY JETFALL_NAMED_DEPENDENCIES)
  foreach(pair ${pairs})
    string(REPLACE "|" ";" parts "${pair}")
    list(GET parts 0 owner)
    list(GET parts 1 dep)
    if(NOT TARGET ${dep})
      message(FATAL_ERROR "${owner} depends on '${dep}', which is not a library of this build")
    endif()
  endforeach()
endfunction()

# jetfall_library(<Name> SOURCES ... DEPS ...): a static library named as its folder, whose
# public headers live in include/ (included as <Name/Header.h> style paths chosen by the folder).
# Its sources know the library's name as JETFALL_LIBRARY_NAME (its registration function opens the
# library under it). A library with src/Register.cpp has a registration function (RegisterLibrary in
# the library's namespace), which the program's list of libraries must call.
function(jetfall_library name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS;PRIVATE_DEPS" ${ARGN})
  jetfall_note_dependencies(${name} ${ARG_DEPS} ${ARG_PRIVATE_DEPS})
  add_library(${name} STATIC ${ARG_SOURCES})
  target_include_directories(${name} PUBLIC ${CMAKE_CURRENT_SOURCE_DIR}/include)
  target_compile_options(${name} PRIVATE ${JETFALL_WARNINGS})
  target_compile_definitions(${name} PRIVATE JETFALL_LIBRARY_NAME="${name}")
  target_link_libraries(${name} PUBLIC ${ARG_DEPS} PRIVATE ${ARG_PRIVATE_DEPS})
  if(EXISTS ${CMAKE_CURRENT_SOURCE_DIR}/src/Register.cpp)
    set_property(GLOBAL APPEND PROPERTY JETFALL_REGISTERING_LIBRARIES ${name})
  endif()
endfunction()

# Test code itself is never the hot path: the sanitized test build compiles it unoptimised (the code
# under test keeps the build type's optimisation), which makes the suite's build markedly cheaper.
# For the same reason its sources are compiled a few at a time in one translation unit, so that the
# test framework's and the engine's headers are parsed and their templates generated once per batch.
set(JETFALL_TEST_CODE_OPTIMIZATION "" CACHE STRING "Optimisation flag for the tests' own sources (empty: the build type's)")
option(JETFALL_TEST_UNITY_BUILD "Compile each test program's sources in batches" OFF)

# jetfall_test(<Name> SOURCES ... DEPS ...): one GoogleTest executable whose cases ctest runs one by one.
function(jetfall_test name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS" ${ARGN})
  jetfall_note_dependencies(${name} ${ARG_DEPS})
  add_executable(${name} ${ARG_SOURCES})
  target_compile_options(${name} PRIVATE ${JETFALL_WARNINGS} ${JETFALL_TEST_CODE_OPTIMIZATION})
  set_target_properties(${name} PROPERTIES UNITY_BUILD ${JETFALL_TEST_UNITY_BUILD} UNITY_BUILD_BATCH_SIZE 8)
  target_link_libraries(${name} PRIVATE ${ARG_DEPS} GTest::gmock GTest::gtest_main)
  gtest_discover_tests(${name} TEST_PREFIX "${name}." DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT 60
    PROPERTIES ENVIRONMENT "JETFALL_ASSETS=${PROJECT_SOURCE_DIR}/assets")
endfunction()

# jetfall_bench(<Name> SOURCES ... DEPS ...): one Google Benchmark program.
function(jetfall_bench name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS" ${ARGN})
  jetfall_note_dependencies(${name} ${ARG_DEPS})
  add_executable(${name} ${ARG_SOURCES})
  target_compile_options(${name} PRIVATE ${JETFALL_WARNINGS})
  target_link_libraries(${name} PRIVATE ${ARG_DEPS} benchmark::benchmark)
endfunction()

# jetfall_glob_library(<Name> DEPS ...): a library whose sources are every src/**/*.cpp of its folder.
# Its dependencies may be libraries of folders added after it; they are linked once every folder has
# been added (jetfall_link_deferred_deps), and a name that no folder defines is a configure error.
function(jetfall_glob_library name)
  cmake_parse_arguments(ARG "" "" "DEPS;PRIVATE_DEPS" ${ARGN})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/src/*.cpp)
  if(NOT sources)
    # Header-only so far.
    add_library(${name} INTERFACE)
    target_include_directories(${name} INTERFACE ${CMAKE_CURRENT_SOURCE_DIR}/include)
    set_property(TARGET ${name} PROPERTY JETFALL_DEFERRED_SCOPE INTERFACE)
    jetfall_note_dependencies(${name} ${ARG_DEPS} ${ARG_PRIVATE_DEPS})
  else()
    jetfall_library(${name} SOURCES ${sources} PRIVATE_DEPS ${ARG_PRIVATE_DEPS})
    jetfall_note_dependencies(${name} ${ARG_DEPS})
    set_property(TARGET ${name} PROPERTY JETFALL_DEFERRED_SCOPE PUBLIC)
  endif()
  set_property(TARGET ${name} PROPERTY JETFALL_DEFERRED_DEPS ${ARG_DEPS})
  set_property(GLOBAL APPEND PROPERTY JETFALL_DEFERRED_LIBRARIES ${name})
endfunction()

function(jetfall_link_deferred_deps)
  jetfall_check_dependency_names()
  get_property(libraries GLOBAL PROPERTY JETFALL_DEFERRED_LIBRARIES)
  foreach(name ${libraries})
    get_property(deps TARGET ${name} PROPERTY JETFALL_DEFERRED_DEPS)
    get_property(scope TARGET ${name} PROPERTY JETFALL_DEFERRED_SCOPE)
    target_link_libraries(${name} ${scope} ${deps})
  endforeach()
endfunction()

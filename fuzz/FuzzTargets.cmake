# Every libFuzzer target, one line each. Given to a configure of the whole tree as
# CMAKE_PROJECT_INCLUDE (by fuzz/run): the targets are defined once every library exists, since the
# top-level CMakeLists.txt does not list the fuzz folders. Only clang builds them.
set(JETFALL_FUZZ_DIR ${CMAKE_CURRENT_LIST_DIR})

# jetfall_fuzz_target(<Name> DEPS ... [INCLUDES ...]): fuzz/<Name>/<Name>Fuzz.cpp as <Name>.Fuzz.
# With JETFALL_FUZZ_SMOKE set (the test suite), the same entry point is linked to a short repeatable
# driver instead, as the test FuzzSmoke.<Name>, built by whatever compiler builds the tests.
function(jetfall_fuzz_target name)
  cmake_parse_arguments(ARG "" "" "DEPS;INCLUDES" ${ARGN})
  if(JETFALL_FUZZ_SMOKE)
    add_executable(${name}.FuzzSmoke ${JETFALL_FUZZ_DIR}/${name}/${name}Fuzz.cpp ${JETFALL_FUZZ_DIR}/SmokeDriver.cpp)
    target_compile_options(${name}.FuzzSmoke PRIVATE ${JETFALL_WARNINGS})
    target_include_directories(${name}.FuzzSmoke PRIVATE ${ARG_INCLUDES})
    target_link_libraries(${name}.FuzzSmoke PRIVATE ${ARG_DEPS})
    add_test(NAME FuzzSmoke.${name} COMMAND ${name}.FuzzSmoke ${JETFALL_FUZZ_DIR}/${name}/seeds
             WORKING_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR})
    return()
  endif()
  if(TARGET ${name}.Fuzz OR NOT CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
    return()
  endif()
  add_executable(${name}.Fuzz ${JETFALL_FUZZ_DIR}/${name}/${name}Fuzz.cpp)
  target_compile_options(${name}.Fuzz PRIVATE -fsanitize=fuzzer,address,undefined ${JETFALL_WARNINGS})
  target_link_options(${name}.Fuzz PRIVATE -fsanitize=fuzzer,address,undefined)
  target_include_directories(${name}.Fuzz PRIVATE ${ARG_INCLUDES})
  target_link_libraries(${name}.Fuzz PRIVATE ${ARG_DEPS})
  set_target_properties(${name}.Fuzz PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/fuzz/${name})
endfunction()

function(jetfall_fuzz_targets)
  # The player stats record is declared in a header of its own library; only that header is needed.
  jetfall_fuzz_target(Saves DEPS Brisendo.Saves Crypto Serialization Engine
    INCLUDES ${PROJECT_SOURCE_DIR}/src/Game.Proto.Shared/include)
  jetfall_fuzz_target(Configs DEPS Brisendo.Configs Serialization Engine)
  jetfall_fuzz_target(KeyValueStore DEPS Engine)
  jetfall_fuzz_target(CommandLine DEPS JetfallHost)
endfunction()

if(NOT JETFALL_FUZZ_SMOKE)
  cmake_language(DEFER DIRECTORY ${CMAKE_SOURCE_DIR} CALL jetfall_fuzz_targets)
endif()

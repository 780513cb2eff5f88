# The definition of the Configs.Fuzz target, shared by this folder's CMakeLists.txt and AddToBuild.cmake.
set(JETFALL_CONFIGS_FUZZ_DIR ${CMAKE_CURRENT_LIST_DIR})

function(jetfall_configs_fuzz_target)
  if(TARGET Configs.Fuzz OR NOT CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
    return()
  endif()
  add_executable(Configs.Fuzz ${JETFALL_CONFIGS_FUZZ_DIR}/ConfigsFuzz.cpp)
  target_compile_options(Configs.Fuzz PRIVATE -fsanitize=fuzzer,address,undefined ${JETFALL_WARNINGS})
  target_link_options(Configs.Fuzz PRIVATE -fsanitize=fuzzer,address,undefined)
  target_link_libraries(Configs.Fuzz PRIVATE Brisendo.Configs Serialization Engine)
  set_target_properties(Configs.Fuzz PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/fuzz/Configs)
endfunction()

# The definition of the Saves.Fuzz target, shared by this folder's CMakeLists.txt and AddToBuild.cmake.
set(JETFALL_SAVES_FUZZ_DIR ${CMAKE_CURRENT_LIST_DIR})

function(jetfall_saves_fuzz_target)
  if(TARGET Saves.Fuzz OR NOT CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
    return()
  endif()
  add_executable(Saves.Fuzz ${JETFALL_SAVES_FUZZ_DIR}/SavesFuzz.cpp)
  target_compile_options(Saves.Fuzz PRIVATE -fsanitize=fuzzer,address,undefined ${JETFALL_WARNINGS})
  target_link_options(Saves.Fuzz PRIVATE -fsanitize=fuzzer,address,undefined)
  # The player stats record is declared in a header of its own library; only that header is needed.
  target_include_directories(Saves.Fuzz PRIVATE ${PROJECT_SOURCE_DIR}/src/Game.Proto.Shared/include)
  target_link_libraries(Saves.Fuzz PRIVATE Brisendo.Saves Crypto Serialization Engine)
  set_target_properties(Saves.Fuzz PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/fuzz/Saves)
endfunction()

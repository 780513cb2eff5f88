# The definition of the KeyValueStore.Fuzz target, shared by this folder's CMakeLists.txt and AddToBuild.cmake.
set(JETFALL_KEYVALUESTORE_FUZZ_DIR ${CMAKE_CURRENT_LIST_DIR})

function(jetfall_keyvaluestore_fuzz_target)
  if(TARGET KeyValueStore.Fuzz OR NOT CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
    return()
  endif()
  add_executable(KeyValueStore.Fuzz ${JETFALL_KEYVALUESTORE_FUZZ_DIR}/KeyValueStoreFuzz.cpp)
  target_compile_options(KeyValueStore.Fuzz PRIVATE -fsanitize=fuzzer,address,undefined ${JETFALL_WARNINGS})
  target_link_options(KeyValueStore.Fuzz PRIVATE -fsanitize=fuzzer,address,undefined)
  target_link_libraries(KeyValueStore.Fuzz PRIVATE Engine)
  set_target_properties(KeyValueStore.Fuzz PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/fuzz/KeyValueStore)
endfunction()

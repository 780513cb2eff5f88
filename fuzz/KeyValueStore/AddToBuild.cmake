# Given to a configure of the whole tree as CMAKE_PROJECT_INCLUDE (by ./run): defines the fuzz target
# once every library exists, since the top-level CMakeLists.txt does not list the fuzz folders.
include(${CMAKE_CURRENT_LIST_DIR}/KeyValueStoreFuzzTarget.cmake)
cmake_language(DEFER DIRECTORY ${CMAKE_SOURCE_DIR} CALL jetfall_keyvaluestore_fuzz_target)

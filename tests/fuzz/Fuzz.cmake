# The fuzz targets: tests/fuzz/NAMEFuzz.cpp builds NAMEFuzz, whose seeds are tests/fuzz/corpus/NAME.
# Each also runs through ctest for a bounded count of inputs from a fixed seed, so that ./test
# replays every seed (the regression cases among them) and fuzzes a little further on the same
# path every time. Long runs: scripts/fuzz.sh NAME SECONDS.
set(FUZZRUNS 4000 CACHE STRING "Inputs each fuzz target tries under ctest")
set(FUZZSECONDS 20 CACHE STRING "Upper bound in seconds of each fuzz target's run under ctest")

enable_testing()
file(GLOB FUZZ_SOURCES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/tests/fuzz/*Fuzz.cpp)
file(GLOB FUZZ_SUPPORT CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/tests/fuzz/*.cpp)
list(REMOVE_ITEM FUZZ_SUPPORT ${FUZZ_SOURCES})
add_library(cryptophrase_fuzz_support STATIC ${FUZZ_SUPPORT})
target_link_libraries(cryptophrase_fuzz_support PUBLIC ${GAME_LIBRARY} cryptophrase_platform)
foreach(source ${FUZZ_SOURCES})
  get_filename_component(target ${source} NAME_WE)
  string(REGEX REPLACE "Fuzz$" "" name ${target})
  add_executable(${target} ${source})
  target_include_directories(${target} PRIVATE ${CMAKE_SOURCE_DIR}/tests/fuzz)
  target_link_libraries(${target} PRIVATE cryptophrase_fuzz_support ${SCRIPTED_LIBRARY} ${GAME_LIBRARY}
                                          cryptophrase_platform)
  target_link_options(${target} PRIVATE -fsanitize=fuzzer)
  add_test(NAME fuzz_${name}
           COMMAND ${CMAKE_SOURCE_DIR}/tests/fuzz/RunFuzz.sh $<TARGET_FILE:${target}>
                   ${CMAKE_SOURCE_DIR}/tests/fuzz/corpus/${name} ${FUZZRUNS} ${FUZZSECONDS})
endforeach()

# Checks that run through ctest besides the test suites.

# The content checker: its rules are built into the content suite too, which tests them on
# broken fixtures; the checker itself runs over the game's content, so a broken level fails ./test.
if(TARGET content_check AND TARGET content_tests)
  target_sources(content_tests PRIVATE ${CMAKE_SOURCE_DIR}/tools/content_check/ContentRules.cpp
                                       ${CMAKE_SOURCE_DIR}/tools/content_check/ContentCheck.cpp)
  target_include_directories(content_tests PRIVATE ${CMAKE_SOURCE_DIR}/tools/content_check)
endif()
if(TARGET content_check)
  add_test(NAME content_check COMMAND content_check ${CMAKE_SOURCE_DIR}/content)
endif()

# Plug-in tests: everything in tests/src except the engine tests, linked to the plug-in's shared
# code so JUCE is compiled once.
file(GLOB PLUGIN_TEST_SOURCES CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/src/*.cpp)
foreach (engine_test IN LISTS ENGINE_TESTS_IN_SRC)
    list(REMOVE_ITEM PLUGIN_TEST_SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/src/${engine_test})
endforeach()
file(GLOB PLUGIN_TEST_SUPPORT_SOURCES CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/support/*.cpp)
# Counts operator new and the vector-function table's allocations, as for the engine tests.
list(APPEND PLUGIN_TEST_SUPPORT_SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/extern/AllocationCounter.cpp)

add_executable(veskar_plugin_tests ${PLUGIN_TEST_SOURCES} ${PLUGIN_TEST_SUPPORT_SOURCES})
target_include_directories(veskar_plugin_tests PRIVATE
    ${CMAKE_CURRENT_SOURCE_DIR}
    # JUCE's module headers reach the shared code privately; see them the same way the wrappers do.
    $<TARGET_PROPERTY:VESKAR,INCLUDE_DIRECTORIES>)
target_include_directories(veskar_plugin_tests SYSTEM PRIVATE ${VESKAR_JUCE_MODULE_PATH})
target_link_libraries(veskar_plugin_tests PRIVATE VESKAR GTest::gtest)
target_compile_options(veskar_plugin_tests PRIVATE ${VESKAR_PLUGIN_WARNINGS})
target_precompile_headers(veskar_plugin_tests PRIVATE
    <gtest/gtest.h>
    <juce_audio_processors/juce_audio_processors.h>)

gtest_discover_tests(veskar_plugin_tests DISCOVERY_TIMEOUT 120)

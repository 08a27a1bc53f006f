# Tests that link the plug-in's shared code, so JUCE is compiled once:
# - veskar_plugin_tests: everything in tests/src except the engine tests;
# - veskar_ui_tests: the toolkit's headless tests in tests/brelix-ui;
# - veskar_window_tests: tests named *WindowTest.cpp anywhere, which need a display (run under
#   xvfb-run when there is none).

file(GLOB PLUGIN_TEST_SUPPORT_SOURCES CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/support/*.cpp)
list(FILTER PLUGIN_TEST_SUPPORT_SOURCES EXCLUDE REGEX "/PluginTestMain\\.cpp$")
# Counts operator new and the vector-function table's allocations, as for the engine tests.
list(APPEND PLUGIN_TEST_SUPPORT_SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/extern/AllocationCounter.cpp)

# Labelled, so that a build of these tests alone runs them alone (ctest -L plugin). In a
# ThreadSanitizer build they read its suppressions.
set(VESKAR_PLUGIN_TEST_PROPERTIES LABELS plugin)
if (VESKAR_TEST_ENVIRONMENT)
    list(APPEND VESKAR_PLUGIN_TEST_PROPERTIES ENVIRONMENT "${VESKAR_TEST_ENVIRONMENT}")
endif()

function (veskar_add_plugin_test target)
    target_include_directories(${target} PRIVATE
        ${CMAKE_CURRENT_SOURCE_DIR}
        # JUCE's module headers reach the shared code privately; see them the same way the wrappers do.
        $<TARGET_PROPERTY:VESKAR,INCLUDE_DIRECTORIES>)
    target_include_directories(${target} SYSTEM PRIVATE ${VESKAR_JUCE_MODULE_PATH})
    target_compile_options(${target} PRIVATE ${VESKAR_PLUGIN_WARNINGS})
    target_link_libraries(${target} PRIVATE VESKAR GTest::gtest)
    if (target STREQUAL veskar_plugin_tests)
        target_precompile_headers(${target} PRIVATE
            <gtest/gtest.h>
            <juce_audio_processors/juce_audio_processors.h>)
    else()
        target_precompile_headers(${target} REUSE_FROM veskar_plugin_tests)
    endif()
endfunction()

file(GLOB_RECURSE WINDOW_TEST_SOURCES CONFIGURE_DEPENDS
    ${CMAKE_CURRENT_SOURCE_DIR}/src/*WindowTest.cpp
    ${CMAKE_CURRENT_SOURCE_DIR}/brelix-ui/*WindowTest.cpp)

file(GLOB_RECURSE PLUGIN_TEST_SOURCES CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/src/*.cpp)
foreach (engine_test IN LISTS ENGINE_TESTS_IN_SRC)
    list(REMOVE_ITEM PLUGIN_TEST_SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/src/${engine_test})
endforeach()
list(FILTER PLUGIN_TEST_SOURCES EXCLUDE REGEX "WindowTest\\.cpp$")

add_executable(veskar_plugin_tests ${PLUGIN_TEST_SOURCES} ${CMAKE_CURRENT_SOURCE_DIR}/support/PluginTestMain.cpp
    ${PLUGIN_TEST_SUPPORT_SOURCES})
veskar_add_plugin_test(veskar_plugin_tests)
# The panel test compares the footer with the year the panel's source was built with.
set_property(SOURCE ${CMAKE_CURRENT_SOURCE_DIR}/src/editor/panels/PanelBaseTest.cpp
    APPEND PROPERTY COMPILE_DEFINITIONS VESKAR_BUILD_YEAR=${VESKAR_BUILD_YEAR})
# The About panel's test looks for the guide where the panel does, and opens the one the bundle ships
# when the build writes it.
set_property(SOURCE ${CMAKE_CURRENT_SOURCE_DIR}/src/editor/panels/AboutPanelTest.cpp
    APPEND PROPERTY COMPILE_DEFINITIONS "VESKAR_USER_GUIDE_NAME=\"${VESKAR_USER_GUIDE_NAME}\"")
if (TARGET veskar_user_guide)
    add_dependencies(veskar_plugin_tests veskar_user_guide)
    set_property(SOURCE ${CMAKE_CURRENT_SOURCE_DIR}/src/editor/panels/AboutPanelTest.cpp
        APPEND PROPERTY COMPILE_DEFINITIONS "VESKAR_BUNDLE_GUIDE=\"${VESKAR_BUNDLE_GUIDE}\"")
endif()
gtest_discover_tests(veskar_plugin_tests DISCOVERY_TIMEOUT 120 PROPERTIES ${VESKAR_PLUGIN_TEST_PROPERTIES})

file(GLOB_RECURSE UI_TEST_SOURCES CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/brelix-ui/*.cpp)
list(FILTER UI_TEST_SOURCES EXCLUDE REGEX "WindowTest\\.cpp$")
if (UI_TEST_SOURCES)
    add_executable(veskar_ui_tests ${UI_TEST_SOURCES} ${CMAKE_CURRENT_SOURCE_DIR}/support/PluginTestMain.cpp
        ${PLUGIN_TEST_SUPPORT_SOURCES})
    veskar_add_plugin_test(veskar_ui_tests)
    # The markup corpus test replays the markup fuzzer's seeds through the fuzzer's own checks; the
    # markup test lays them out.
    set_property(SOURCE ${CMAKE_CURRENT_SOURCE_DIR}/brelix-ui/layout/MarkupCorpusTest.cpp
        ${CMAKE_CURRENT_SOURCE_DIR}/brelix-ui/layout/SectionMarkupTest.cpp
        APPEND PROPERTY COMPILE_DEFINITIONS VESKAR_MARKUP_CORPUS="${CMAKE_SOURCE_DIR}/fuzz/corpus/markup")
    gtest_discover_tests(veskar_ui_tests DISCOVERY_TIMEOUT 120 PROPERTIES ${VESKAR_PLUGIN_TEST_PROPERTIES})
endif()

if (WINDOW_TEST_SOURCES)
    find_package(X11 REQUIRED)
    add_executable(veskar_window_tests ${WINDOW_TEST_SOURCES}
        ${CMAKE_CURRENT_SOURCE_DIR}/support/windowed/WindowTestMain.cpp
        ${CMAKE_CURRENT_SOURCE_DIR}/support/windowed/IgnoreXErrors.cpp
        ${PLUGIN_TEST_SUPPORT_SOURCES})
    veskar_add_plugin_test(veskar_window_tests)
    set_source_files_properties(${CMAKE_CURRENT_SOURCE_DIR}/support/windowed/IgnoreXErrors.cpp
        PROPERTIES SKIP_PRECOMPILE_HEADERS ON)
    target_link_libraries(veskar_window_tests PRIVATE X11::X11)

    # One test for the whole program: every case needs the same display, started once.
    find_program(XVFB_RUN xvfb-run)
    if (XVFB_RUN)
        add_test(NAME veskar_window_tests COMMAND ${XVFB_RUN} -a -s "-screen 0 1920x1200x24"
            $<TARGET_FILE:veskar_window_tests>)
    else()
        add_test(NAME veskar_window_tests COMMAND veskar_window_tests)
    endif()
    set_tests_properties(veskar_window_tests PROPERTIES ${VESKAR_PLUGIN_TEST_PROPERTIES})
endif()

# The build installed into temporary prefixes, as a user and as a packager would: what the build put
# into the bundle folder, and nothing planted there besides.
add_test(NAME VeskarInstallTest COMMAND ${CMAKE_COMMAND} -DBUILD_DIR=${CMAKE_BINARY_DIR}
    -DBUNDLE=${VESKAR_VST3_BUNDLE} -DWORK_DIR=${CMAKE_CURRENT_BINARY_DIR}/VeskarInstallTest
    -P ${CMAKE_CURRENT_SOURCE_DIR}/cmake/InstallTest.cmake)

if (TARGET veskar_user_guide)
    # The guide written once more from the same build, compared with the build's byte for byte.
    add_test(NAME VeskarUserGuideReproducibleTest COMMAND ${VESKAR_USER_GUIDE_WRITER}
        -DBUILT_GUIDE_DIR=${VESKAR_USER_GUIDE_DIR} -DWORK_DIR=${CMAKE_CURRENT_BINARY_DIR}/VeskarUserGuideReproducibleTest
        -DWRITER=${CMAKE_SOURCE_DIR}/cmake/WriteUserGuide.cmake
        -P ${CMAKE_CURRENT_SOURCE_DIR}/cmake/WriteUserGuideTest.cmake)
endif()

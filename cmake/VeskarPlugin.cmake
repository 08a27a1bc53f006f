# The JUCE plug-in: processor, value layer and editor on top of veskar_engine.

find_package(JUCE 7.0.5 CONFIG REQUIRED)

# Debian strips the copies of these libraries that JUCE would otherwise compile into its modules.
pkg_check_modules(VESKAR_JUCE_SYSLIBS REQUIRED IMPORTED_TARGET zlib flac vorbisenc vorbisfile vorbis ogg)

juce_add_plugin(VESKAR
    PRODUCT_NAME "VESKAR"
    PLUGIN_NAME "VESKAR"
    COMPANY_NAME "Brelix"
    VERSION 1.0.1
    PLUGIN_MANUFACTURER_CODE Brlx
    PLUGIN_CODE Vskr
    FORMATS VST3
    VST3_CATEGORIES Fx Tools
    AAX_IDENTIFIER com.brelix.VESKAR
    AAX_CATEGORY AAX_ePlugInCategory_Effect
    IS_SYNTH FALSE
    NEEDS_MIDI_INPUT TRUE
    NEEDS_MIDI_OUTPUT FALSE
    IS_MIDI_EFFECT FALSE
    EDITOR_WANTS_KEYBOARD_FOCUS FALSE
    COPY_PLUGIN_AFTER_BUILD FALSE)

# The bundle, VESKAR.vst3, as JUCE lays it out for this configuration: every path into it starts here.
set(VESKAR_VST3_BUNDLE
    $<TARGET_GENEX_EVAL:VESKAR_VST3,$<TARGET_PROPERTY:VESKAR_VST3,JUCE_PLUGIN_ARTEFACT_FILE>>)
set(VESKAR_BUNDLE_RESOURCES ${VESKAR_VST3_BUNDLE}/Contents/Resources)
# The user guide's place in the bundle, where the About panel looks for it.
set(VESKAR_USER_GUIDE_NAME "VESKAR User Manual.pdf")
set(VESKAR_BUNDLE_GUIDE ${VESKAR_BUNDLE_RESOURCES}/${VESKAR_USER_GUIDE_NAME})
set_property(SOURCE ${CMAKE_SOURCE_DIR}/src/editor/panels/AboutPanel.cpp
    APPEND PROPERTY COMPILE_DEFINITIONS "VESKAR_USER_GUIDE_NAME=\"${VESKAR_USER_GUIDE_NAME}\"")

# `cmake --install` puts the bundle where Linux hosts look for VST3 plug-ins: lib/vst3 under the
# prefix, /usr/local/lib/vst3 by default (DESTDIR stages it). It installs what this configuration
# builds, file by file: the bundle folder may still hold what an earlier configuration wrote there.
get_target_property(VESKAR_PRODUCT_NAME VESKAR JUCE_PRODUCT_NAME)
set(VESKAR_INSTALLED_BUNDLE lib/vst3/${VESKAR_PRODUCT_NAME}.vst3)
# The module's folder as JUCE lays it out for Linux. CMake would install a module without execute
# bits; it keeps those of the built one, as the bundle always had.
install(TARGETS VESKAR_VST3
    LIBRARY DESTINATION ${VESKAR_INSTALLED_BUNDLE}/Contents/${JUCE_TARGET_ARCHITECTURE}-linux
    PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)

# Our own plug-in sources, folder by folder: a new file joins by landing in the folder of its kind.
set(VESKAR_SOURCE_FOLDERS
    # The processor and its own DSP at the top, the value-binding layer, the state and presets.
    src src/values src/state
    # The editor: window, content and look at the top, then the tiles, the spectral display, the panels
    # and the small widgets.
    src/editor src/editor/tiles src/editor/spectrum src/editor/panels src/editor/Atoms
    # The UI toolkit is part of the same target: a library of its own would compile JUCE's modules again.
    brelix-ui/core brelix-ui/values brelix-ui/lookandfeel brelix-ui/drawing brelix-ui/widgets
    brelix-ui/overlays brelix-ui/animation brelix-ui/gestures brelix-ui/parameters brelix-ui/state
    brelix-ui/layout)
set(VESKAR_PLUGIN_SOURCES)
foreach (folder IN LISTS VESKAR_SOURCE_FOLDERS)
    file(GLOB VESKAR_FOLDER_SOURCES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/${folder}/*.cpp)
    list(APPEND VESKAR_PLUGIN_SOURCES ${VESKAR_FOLDER_SOURCES})
endforeach()
# A folder not named above would leave its sources out of the module without a word.
file(GLOB_RECURSE VESKAR_ALL_SOURCES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/src/*.cpp ${CMAKE_SOURCE_DIR}/brelix-ui/*.cpp)
list(REMOVE_ITEM VESKAR_ALL_SOURCES ${VESKAR_PLUGIN_SOURCES})
if (VESKAR_ALL_SOURCES)
    message(FATAL_ERROR "Sources in a folder cmake/VeskarPlugin.cmake does not name: ${VESKAR_ALL_SOURCES}")
endif()
# The toolkit is the ground floor the plug-in builds on: its files include each other, JUCE and the
# standard library, nothing of the plug-in.
file(GLOB_RECURSE VESKAR_TOOLKIT_FILES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/brelix-ui/*.cpp ${CMAKE_SOURCE_DIR}/brelix-ui/*.h)
foreach (file IN LISTS VESKAR_TOOLKIT_FILES)
    file(STRINGS ${file} VESKAR_TOOLKIT_INCLUDES REGEX "^[ \t]*#[ \t]*include[ \t]*\"")
    list(FILTER VESKAR_TOOLKIT_INCLUDES EXCLUDE REGEX "#[ \t]*include[ \t]*\"brelix-ui/")
    if (VESKAR_TOOLKIT_INCLUDES)
        message(FATAL_ERROR "${file} includes from outside brelix-ui/: ${VESKAR_TOOLKIT_INCLUDES}")
    endif()
endforeach()
# The engine's two sources live in veskar_engine.
list(REMOVE_ITEM VESKAR_PLUGIN_SOURCES
    ${CMAKE_SOURCE_DIR}/src/SpectralProcessor.cpp
    ${CMAKE_SOURCE_DIR}/src/VeskarShifter.cpp)
target_sources(VESKAR PRIVATE ${VESKAR_PLUGIN_SOURCES})
# Toolkit headers are included as "brelix-ui/...".
target_include_directories(VESKAR PUBLIC ${CMAKE_SOURCE_DIR})
# GCC 12 reports JUCE's ListenerList::call, once inlined into our code, as storing a dangling
# pointer: its iterator registers itself in the list and unregisters before it goes out of scope.
set(VESKAR_PLUGIN_WARNINGS ${VESKAR_WARNINGS} -Wno-dangling-pointer)
set_source_files_properties(${VESKAR_PLUGIN_SOURCES} PROPERTIES COMPILE_OPTIONS "${VESKAR_PLUGIN_WARNINGS}")
# The overlay panels' copyright line names the year of the build (SOURCE_DATE_EPOCH fixes it for
# reproducible builds). Only the one source that needs it sees it, so the others keep their cache hits.
string(TIMESTAMP VESKAR_BUILD_YEAR "%Y" UTC)
set_property(SOURCE ${CMAKE_SOURCE_DIR}/src/editor/panels/PanelBase.cpp
    APPEND PROPERTY COMPILE_DEFINITIONS VESKAR_BUILD_YEAR=${VESKAR_BUILD_YEAR})

# Embedded resources: factory presets, the tooltip translations and whatever else lands in resources/.
file(GLOB_RECURSE VESKAR_RESOURCE_FILES CONFIGURE_DEPENDS LIST_DIRECTORIES FALSE ${CMAKE_SOURCE_DIR}/resources/*)
# The fonts' licences sit beside them for the source tree's readers; the module needs no copy.
list(FILTER VESKAR_RESOURCE_FILES EXCLUDE REGEX "/LICENSE_FONT$")
juce_add_binary_data(VeskarBinaryData SOURCES ${VESKAR_RESOURCE_FILES})
set_target_properties(VeskarBinaryData PROPERTIES POSITION_INDEPENDENT_CODE ON)
# juce_add_binary_data regenerates only when the list of files changes; an edited file must too.
add_custom_command(OUTPUT ${CMAKE_CURRENT_BINARY_DIR}/juce_binarydata_VeskarBinaryData/JuceLibraryCode/BinaryData1.cpp
    APPEND DEPENDS ${VESKAR_RESOURCE_FILES})

target_compile_definitions(VESKAR
    PUBLIC
        JUCE_VST3_CAN_REPLACE_VST2=0
        # The plug-in takes MIDI but reads no controllers: no 2080 hidden parameters for hosts to scan.
        JUCE_VST3_EMULATE_MIDI_CC_WITH_PARAMETERS=0
        # juce::dsp::FFT on FFTW, which the engine links anyway. The shared variant would look for an
        # unversioned libfftw3f.so, which only the development package installs.
        JUCE_DSP_USE_STATIC_FFTW=1
        JUCE_WEB_BROWSER=0
        JUCE_USE_CURL=0
        JUCE_DISPLAY_SPLASH_SCREEN=0)

set(VESKAR_JUCE_MODULES
    juce_core juce_events juce_data_structures juce_graphics juce_gui_basics juce_gui_extra
    juce_audio_basics juce_audio_devices juce_audio_formats juce_audio_processors juce_audio_utils
    juce_opengl juce_dsp)
list(TRANSFORM VESKAR_JUCE_MODULES PREPEND juce:: OUTPUT_VARIABLE VESKAR_JUCE_MODULE_TARGETS)

target_link_libraries(VESKAR
    PRIVATE
        ${VESKAR_JUCE_MODULE_TARGETS}
        juce::juce_recommended_config_flags
    PUBLIC
        veskar_engine
        VeskarBinaryData
        PkgConfig::VESKAR_JUCE_SYSLIBS)

# Warnings from inside JUCE's headers are JUCE's; keep them out of those of our own sources.
get_target_property(VESKAR_JUCE_MODULE_PATH juce::juce_core INTERFACE_JUCE_MODULE_PATH)
target_include_directories(VESKAR SYSTEM PRIVATE ${VESKAR_JUCE_MODULE_PATH})

# Precompiled JUCE headers for our own sources only; JUCE's module sources configure JUCE
# themselves and must not see them.
target_precompile_headers(VESKAR PRIVATE
    <juce_audio_processors/juce_audio_processors.h>
    <juce_audio_utils/juce_audio_utils.h>
    <juce_dsp/juce_dsp.h>)
foreach (module IN LISTS VESKAR_JUCE_MODULES ITEMS juce_audio_plugin_client_utils)
    get_target_property(module_sources juce::${module} INTERFACE_SOURCES)
    if (module_sources)
        set_source_files_properties(${module_sources} PROPERTIES SKIP_PRECOMPILE_HEADERS ON)
    endif()
endforeach()

# The module exports its entry points only; our static libraries' symbols stay inside it, so two
# plug-ins built from the same sources can never bind to each other's code in one host.
target_link_options(VESKAR_VST3 PRIVATE "LINKER:--exclude-libs,ALL")

if (EXISTS ${CMAKE_SOURCE_DIR}/format/aax/CMakeLists.txt)
    add_subdirectory(format/aax)
endif()

if (EXISTS ${CMAKE_SOURCE_DIR}/tools/CMakeLists.txt)
    # The guide's pictures come from the snapshot tool in tools/, whose host tests read the guide.
    include(${CMAKE_SOURCE_DIR}/cmake/UserGuide.cmake)
    add_subdirectory(tools)
endif()

# The user guide: docs/UserGuide.md turned into the PDF that the bundle carries as VESKAR_BUNDLE_GUIDE,
# where the About panel's "Open User Guide" looks for it, with pictures of this very build's editor
# from veskar_snapshot. It is a target of its own in `all`: linking the plug-in never waits for it,
# and a bundle without it still works (the About panel then opens nothing).

option(VESKAR_USER_GUIDE
    "Write the user guide into the bundle (needs pandoc, WeasyPrint and DejaVu Sans Mono)" ON)
if (NOT VESKAR_USER_GUIDE)
    return()
endif()

find_program(VESKAR_PANDOC pandoc)
find_program(VESKAR_WEASYPRINT weasyprint)
# Command lines in the guide are set in DejaVu Sans Mono (the editor's fonts have no monospaced face),
# wherever fontconfig finds it.
if (NOT VESKAR_GUIDE_CODE_FONT)
    find_program(VESKAR_FC_LIST fc-list)
    if (VESKAR_FC_LIST)
        execute_process(COMMAND ${VESKAR_FC_LIST} --format=%{file}\\n "DejaVu Sans Mono:style=Book"
            OUTPUT_VARIABLE code_fonts OUTPUT_STRIP_TRAILING_WHITESPACE)
        string(REGEX REPLACE "\n.*" "" code_font "${code_fonts}")
        if (code_font)
            set(VESKAR_GUIDE_CODE_FONT ${code_font} CACHE FILEPATH "DejaVu Sans Mono for the user guide")
        endif()
    endif()
endif()

set(missing)
if (NOT VESKAR_PANDOC)
    list(APPEND missing pandoc)
endif()
if (NOT VESKAR_WEASYPRINT)
    list(APPEND missing WeasyPrint)
endif()
if (NOT VESKAR_GUIDE_CODE_FONT)
    list(APPEND missing "DejaVu Sans Mono")
endif()
if (missing)
    list(JOIN missing ", " missing)
    message(WARNING "Building VESKAR without its user guide: ${missing} not found (scripts/setup.sh "
        "installs them). -DVESKAR_USER_GUIDE=OFF leaves the guide out without this warning.")
    return()
endif()

# WeasyPrint stamps a time into the PDF. The time of the sources' last commit, or SOURCE_DATE_EPOCH's,
# keeps the same sources giving the same bytes whenever they are built.
if (DEFINED ENV{SOURCE_DATE_EPOCH})
    set(VESKAR_GUIDE_EPOCH $ENV{SOURCE_DATE_EPOCH})
else()
    execute_process(COMMAND git log -1 --format=%ct WORKING_DIRECTORY ${CMAKE_SOURCE_DIR}
        OUTPUT_VARIABLE VESKAR_GUIDE_EPOCH OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET)
    if (NOT VESKAR_GUIDE_EPOCH)
        string(TIMESTAMP VESKAR_GUIDE_EPOCH "%s" UTC)
    endif()
endif()

# The command that writes the guide, all but the folder: the reproducibility test writes it once more
# elsewhere. The snapshot tool runs with what the tests run with (a sanitizer's suppressions).
set(VESKAR_USER_GUIDE_WRITER
    ${CMAKE_COMMAND} -E env ${VESKAR_TEST_ENVIRONMENT}
    ${CMAKE_COMMAND}
    -DSNAPSHOT_TOOL=$<TARGET_FILE:veskar_snapshot>
    -DPANDOC=${VESKAR_PANDOC}
    -DWEASYPRINT=${VESKAR_WEASYPRINT}
    -DSOURCE_DIR=${CMAKE_SOURCE_DIR}
    -DCODE_FONT=${VESKAR_GUIDE_CODE_FONT}
    -DEPOCH=${VESKAR_GUIDE_EPOCH}
    "-DGUIDE_NAME=${VESKAR_USER_GUIDE_NAME}")
set(VESKAR_USER_GUIDE_DIR ${CMAKE_BINARY_DIR}/guide)
file(GLOB VESKAR_GUIDE_FONTS CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/resources/fonts/*/*.ttf)

add_custom_command(OUTPUT ${VESKAR_USER_GUIDE_DIR}/${VESKAR_USER_GUIDE_NAME}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${VESKAR_USER_GUIDE_DIR}
    COMMAND ${VESKAR_USER_GUIDE_WRITER} -DGUIDE_DIR=${VESKAR_USER_GUIDE_DIR}
        -P ${CMAKE_SOURCE_DIR}/cmake/WriteUserGuide.cmake
    DEPENDS ${CMAKE_SOURCE_DIR}/docs/UserGuide.md ${CMAKE_SOURCE_DIR}/docs/UserGuide.css ${VESKAR_GUIDE_FONTS}
        ${VESKAR_GUIDE_CODE_FONT} ${CMAKE_SOURCE_DIR}/cmake/WriteUserGuide.cmake veskar_snapshot
    COMMENT "Writing the user guide"
    VERBATIM)

# A target rather than a file output: the bundle's path is known per configuration only. It copies
# only when the guide changed.
add_custom_target(veskar_user_guide ALL
    COMMAND ${CMAKE_COMMAND} -E make_directory ${VESKAR_BUNDLE_RESOURCES}
    COMMAND ${CMAKE_COMMAND} -E copy_if_different ${VESKAR_USER_GUIDE_DIR}/${VESKAR_USER_GUIDE_NAME}
        ${VESKAR_BUNDLE_GUIDE}
    DEPENDS ${VESKAR_USER_GUIDE_DIR}/${VESKAR_USER_GUIDE_NAME}
    VERBATIM)
# Installed by the configurations that write it, and only by them.
install(FILES ${VESKAR_BUNDLE_GUIDE} DESTINATION ${VESKAR_INSTALLED_BUNDLE}/Contents/Resources)

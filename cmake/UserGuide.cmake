# The user guide: docs/UserGuide.md turned into "VESKAR User Manual.pdf" in the bundle's
# Contents/Resources, where the About panel's "Open User Guide" button looks for it. Its pictures are
# rendered by veskar_snapshot from the editor of this very build, so they change with the editor.
# Without the tools the build stops here rather than ship a bundle without its guide.

find_program(VESKAR_PANDOC pandoc)
find_program(VESKAR_WEASYPRINT weasyprint)
# Command lines in the guide need a monospaced face, which the editor's fonts do not include.
find_file(VESKAR_GUIDE_CODE_FONT DejaVuSansMono.ttf PATHS /usr/share/fonts/truetype/dejavu NO_DEFAULT_PATH)
if (NOT VESKAR_PANDOC OR NOT VESKAR_WEASYPRINT OR NOT VESKAR_GUIDE_CODE_FONT)
    message(FATAL_ERROR "The user guide needs pandoc, weasyprint and fonts-dejavu-core: run scripts/setup.sh")
endif()

set(VESKAR_GUIDE_NAME "VESKAR User Manual.pdf")
set(VESKAR_GUIDE_DIR ${CMAKE_BINARY_DIR}/guide)
set(VESKAR_GUIDE_PDF ${VESKAR_GUIDE_DIR}/${VESKAR_GUIDE_NAME})
set(VESKAR_GUIDE_SOURCES ${CMAKE_SOURCE_DIR}/docs/UserGuide.md ${CMAKE_SOURCE_DIR}/docs/UserGuide.css)
set(VESKAR_GUIDE_FONTS
    ${CMAKE_SOURCE_DIR}/resources/fonts/NunitoSans/Nunito-Sans-Regular.ttf
    ${CMAKE_SOURCE_DIR}/resources/fonts/NunitoSans/Nunito-Sans-Italic.ttf
    ${CMAKE_SOURCE_DIR}/resources/fonts/RedHatDisplay/RedHatDisplay-Regular.ttf
    ${CMAKE_SOURCE_DIR}/resources/fonts/RedHatDisplay/RedHatDisplay-600.ttf
    ${VESKAR_GUIDE_CODE_FONT})
file(MAKE_DIRECTORY ${VESKAR_GUIDE_DIR})
# WeasyPrint stamps the time into the PDF and its font subsets: one time per configuration (or
# SOURCE_DATE_EPOCH's, which CMake honours) keeps the same input giving the same bytes.
string(TIMESTAMP VESKAR_GUIDE_EPOCH "%s" UTC)

# The page and the pictures sit together in one folder, so the page names them by relative paths.
add_custom_command(OUTPUT ${VESKAR_GUIDE_PDF}
    COMMAND ${CMAKE_COMMAND} -E rm -rf ${VESKAR_GUIDE_DIR}/snapshots ${VESKAR_GUIDE_DIR}/fonts
    COMMAND veskar_snapshot ${VESKAR_GUIDE_DIR}/snapshots
    COMMAND ${CMAKE_COMMAND} -E make_directory ${VESKAR_GUIDE_DIR}/fonts
    COMMAND ${CMAKE_COMMAND} -E copy ${VESKAR_GUIDE_FONTS} ${VESKAR_GUIDE_DIR}/fonts/
    COMMAND ${CMAKE_COMMAND} -E copy ${CMAKE_SOURCE_DIR}/docs/UserGuide.css ${VESKAR_GUIDE_DIR}/
    COMMAND ${VESKAR_PANDOC} --from=markdown --to=html5 --standalone --css=UserGuide.css
        --output=${VESKAR_GUIDE_DIR}/UserGuide.html ${CMAKE_SOURCE_DIR}/docs/UserGuide.md
    COMMAND ${CMAKE_COMMAND} -E env SOURCE_DATE_EPOCH=${VESKAR_GUIDE_EPOCH}
        ${VESKAR_WEASYPRINT} ${VESKAR_GUIDE_DIR}/UserGuide.html ${VESKAR_GUIDE_PDF}
    DEPENDS ${VESKAR_GUIDE_SOURCES} ${VESKAR_GUIDE_FONTS} veskar_snapshot
    WORKING_DIRECTORY ${VESKAR_GUIDE_DIR}
    COMMENT "Writing the user guide"
    VERBATIM)

# The bundle's folder, from the plug-in target's output folder (Contents/<architecture>).
get_target_property(VESKAR_BUNDLE_BINARY_DIR VESKAR_VST3 LIBRARY_OUTPUT_DIRECTORY)
string(REGEX REPLACE "/Contents/[^/]+$" "" VESKAR_BUNDLE_DIR "${VESKAR_BUNDLE_BINARY_DIR}")
set(VESKAR_BUNDLE_GUIDE "${VESKAR_BUNDLE_DIR}/Contents/Resources/${VESKAR_GUIDE_NAME}")

# A target rather than a file output: the bundle's path is known only per configuration. It runs on
# every build of the plug-in, and copies only when the guide changed.
add_custom_target(veskar_user_guide ALL
    COMMAND ${CMAKE_COMMAND} -E make_directory "${VESKAR_BUNDLE_DIR}/Contents/Resources"
    COMMAND ${CMAKE_COMMAND} -E copy_if_different ${VESKAR_GUIDE_PDF} "${VESKAR_BUNDLE_GUIDE}"
    DEPENDS ${VESKAR_GUIDE_PDF}
    VERBATIM)
add_dependencies(VESKAR_VST3 veskar_user_guide)

# Writes the user guide into GUIDE_DIR (cmake -P): the editor's pictures from SNAPSHOT_TOOL, then the
# page from SOURCE_DIR/docs through PANDOC and WEASYPRINT, set in the editor's fonts and CODE_FONT and
# stamped with EPOCH, as GUIDE_NAME. The PDF is written again only when something it is made from
# changed, so a build whose pictures came out the same stops after the pictures.

foreach (variable SNAPSHOT_TOOL PANDOC WEASYPRINT SOURCE_DIR CODE_FONT EPOCH GUIDE_NAME GUIDE_DIR)
    if (NOT DEFINED ${variable})
        message(FATAL_ERROR "WriteUserGuide.cmake needs -D${variable}=...")
    endif()
endforeach()

function (veskar_guide_run)
    execute_process(COMMAND ${ARGN} WORKING_DIRECTORY ${GUIDE_DIR} RESULT_VARIABLE result
        OUTPUT_VARIABLE output ERROR_VARIABLE output)
    if (NOT result EQUAL 0)
        message(FATAL_ERROR "${ARGN}\nfailed (${result}):\n${output}")
    endif()
endfunction()

# Only the states whose pictures the page shows.
file(STRINGS ${SOURCE_DIR}/docs/UserGuide.md picture_lines REGEX "snapshots/[^)@]+@")
string(REGEX MATCHALL "snapshots/[^)@]+@" states "${picture_lines}")
list(TRANSFORM states REPLACE "snapshots/(.*)@" "\\1")
list(REMOVE_DUPLICATES states)
file(REMOVE_RECURSE ${GUIDE_DIR}/snapshots ${GUIDE_DIR}/fonts)
file(MAKE_DIRECTORY ${GUIDE_DIR}/fonts)
veskar_guide_run(${SNAPSHOT_TOOL} ${GUIDE_DIR}/snapshots ${states})

# The page names its pictures, fonts and style by paths relative to itself. The style sheet names the
# code font by the file name it has on Debian.
file(GLOB editor_fonts ${SOURCE_DIR}/resources/fonts/*/*.ttf)
file(COPY ${editor_fonts} DESTINATION ${GUIDE_DIR}/fonts)
file(COPY_FILE ${CODE_FONT} ${GUIDE_DIR}/fonts/DejaVuSansMono.ttf)
file(COPY_FILE ${SOURCE_DIR}/docs/UserGuide.css ${GUIDE_DIR}/UserGuide.css)

file(GLOB pictures ${GUIDE_DIR}/snapshots/*.png)
file(GLOB fonts ${GUIDE_DIR}/fonts/*)
list(SORT pictures)
list(SORT fonts)
set(inputs "${EPOCH} ${PANDOC} ${WEASYPRINT}")
# This very script is how the PDF is made from them.
foreach (file IN LISTS pictures fonts ITEMS ${SOURCE_DIR}/docs/UserGuide.md ${GUIDE_DIR}/UserGuide.css
              ${CMAKE_CURRENT_LIST_FILE})
    file(SHA256 ${file} hash)
    string(APPEND inputs "\n${hash} ${file}")
endforeach()
string(SHA256 inputs "${inputs}")

# The stamp pairs the inputs with the PDF written from them, so that a PDF written otherwise (by
# another version of this build in the same folder) is written again.
set(pdf ${GUIDE_DIR}/${GUIDE_NAME})
set(stamp ${GUIDE_DIR}/inputs.sha256)
if (EXISTS ${pdf} AND EXISTS ${stamp})
    file(READ ${stamp} previous)
    file(SHA256 ${pdf} written)
    if (previous STREQUAL "${inputs} ${written}")
        return()
    endif()
endif()

# The page carries its pictures, style and fonts inside itself: WeasyPrint names a picture in the PDF
# after its address, which would bring the folder it was written in into the bytes.
veskar_guide_run(${PANDOC} --from=markdown --to=html5 --standalone --self-contained --css=UserGuide.css
    --output=UserGuide.html ${SOURCE_DIR}/docs/UserGuide.md)
# WeasyPrint stamps the time into the PDF and its font subsets.
veskar_guide_run(${CMAKE_COMMAND} -E env SOURCE_DATE_EPOCH=${EPOCH} ${WEASYPRINT} UserGuide.html ${pdf}.part)
file(RENAME ${pdf}.part ${pdf})
file(SHA256 ${pdf} written)
file(WRITE ${stamp} "${inputs} ${written}")

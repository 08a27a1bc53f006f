# Writes the user guide once more with WRITER, as the build wrote it into BUILT_GUIDE_DIR but into
# WORK_DIR, and expects every picture and the PDF to be the same bytes: nothing in them may depend on
# the clock or on how fast the machine runs. This run opens each window as a slow machine does: the
# spectral view's renderer draws a frame on its own before the snapshot tool takes over.

set(GUIDE_DIR ${WORK_DIR})
file(REMOVE_RECURSE ${GUIDE_DIR})
file(MAKE_DIRECTORY ${GUIDE_DIR})
set(ENV{VESKAR_SNAPSHOT_SLOW_OPEN} 1)
include(${WRITER})

set(failures)
file(GLOB built RELATIVE ${BUILT_GUIDE_DIR} ${BUILT_GUIDE_DIR}/snapshots/*.png)
file(GLOB again RELATIVE ${GUIDE_DIR} ${GUIDE_DIR}/snapshots/*.png)
list(SORT built)
list(SORT again)
if (NOT built OR NOT again STREQUAL built)
    list(APPEND failures "pictures\n  ${again}\ninstead of the build's\n  ${built}")
endif()

foreach (file IN LISTS built ITEMS ${GUIDE_NAME})
    file(SHA256 ${BUILT_GUIDE_DIR}/${file} expected)
    if (EXISTS ${GUIDE_DIR}/${file})
        file(SHA256 ${GUIDE_DIR}/${file} actual)
    else()
        set(actual missing)
    endif()
    if (NOT actual STREQUAL expected)
        list(APPEND failures "${file} differs from the build's")
    endif()
endforeach()

if (failures)
    list(JOIN failures "\n" failures)
    message(FATAL_ERROR "${failures}")
endif()
file(REMOVE_RECURSE ${GUIDE_DIR})

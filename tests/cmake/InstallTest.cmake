# Installs the build in BUILD_DIR twice below WORK_DIR, into a prefix of its own and staged under
# DESTDIR as a packager does, and expects exactly the built BUNDLE, file for file and byte for byte, in
# lib/vst3 under the prefix, where Linux hosts scan for VST3 plug-ins.

set(root ${WORK_DIR})
file(REMOVE_RECURSE ${root})

file(GLOB_RECURSE built RELATIVE ${BUNDLE} ${BUNDLE}/*)
list(SORT built)
if (NOT built)
    message(FATAL_ERROR "No bundle was built at ${BUNDLE}")
endif()

set(failures)

function (check_installed label command_prefix tree bundle)
    execute_process(COMMAND ${command_prefix} ${CMAKE_COMMAND} --install ${BUILD_DIR} ${ARGN}
        RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE output)
    if (NOT result EQUAL 0)
        list(APPEND failures "${label}: cmake --install failed:\n${output}")
        set(failures ${failures} PARENT_SCOPE)
        return()
    endif()

    # Everything installed lies in the bundle: no test program or library besides it.
    file(GLOB_RECURSE installed RELATIVE ${bundle} ${tree}/*)
    list(SORT installed)
    if (NOT installed STREQUAL built)
        list(APPEND failures "${label}: installed\n  ${installed}\ninstead of the bundle's\n  ${built}")
    endif()

    foreach (file IN LISTS built)
        if (EXISTS ${bundle}/${file})
            file(SHA256 ${BUNDLE}/${file} expected)
            file(SHA256 ${bundle}/${file} actual)
            if (NOT actual STREQUAL expected)
                list(APPEND failures "${label}: ${file} differs from the built one")
            endif()
        endif()
    endforeach()
    set(failures ${failures} PARENT_SCOPE)
endfunction()

check_installed("--prefix" "" ${root}/prefix ${root}/prefix/lib/vst3/VESKAR.vst3 --prefix ${root}/prefix)
check_installed("DESTDIR" "${CMAKE_COMMAND};-E;env;DESTDIR=${root}/stage" ${root}/stage
    ${root}/stage/usr/local/lib/vst3/VESKAR.vst3 --prefix /usr/local)

if (failures)
    list(JOIN failures "\n" failures)
    message(FATAL_ERROR "${failures}")
endif()
file(REMOVE_RECURSE ${root})

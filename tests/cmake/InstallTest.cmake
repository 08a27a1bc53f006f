# Installs the build in BUILD_DIR twice below WORK_DIR, into a prefix of its own and staged under
# DESTDIR as a packager does, and expects exactly the files the build put into the bundle folder
# BUNDLE, byte for byte and with their permissions, in lib/vst3 under the prefix, where Linux hosts
# scan for VST3 plug-ins. The folder is listed as the build left it, so a file the build adds and the
# install rules miss is seen; that holds for a clean configuration, whose folder no earlier one wrote
# to. A file planted in the folder for the run stands for one that an earlier configuration left there
# (its guide, say): it must stay out.

set(root ${WORK_DIR})
file(REMOVE_RECURSE ${root})

# Beside the guide's place, under a name no other test looks for; a run that was killed left it too.
set(stray_folder ${BUNDLE}/Contents/Resources)
set(stray ${stray_folder}/VeskarInstallTest.stray)
file(RELATIVE_PATH stray_in_bundle ${BUNDLE} ${stray})

file(GLOB_RECURSE built RELATIVE ${BUNDLE} ${BUNDLE}/*)
list(REMOVE_ITEM built ${stray_in_bundle})
list(SORT built)
if (NOT built)
    message(FATAL_ERROR "No bundle was built at ${BUNDLE}")
endif()

function (mode_of file out)
    execute_process(COMMAND stat -c %a ${file} OUTPUT_VARIABLE mode OUTPUT_STRIP_TRAILING_WHITESPACE)
    set(${out} ${mode} PARENT_SCOPE)
endfunction()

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
    set(missing ${built})
    if (installed)
        list(REMOVE_ITEM missing ${installed})
    endif()
    set(extra ${installed})
    list(REMOVE_ITEM extra ${built})
    if (missing)
        list(JOIN missing ", " missing_text)
        list(APPEND failures "${label}: the bundle folder holds ${missing_text}, which was not installed "
            "(a file that an earlier configuration of this build folder left there shows here too)")
    endif()
    if (extra)
        list(JOIN extra ", " extra_text)
        list(APPEND failures "${label}: installed ${extra_text}, which the build did not put into the bundle")
    endif()

    foreach (file IN LISTS built)
        if (EXISTS ${bundle}/${file})
            file(SHA256 ${BUNDLE}/${file} expected)
            file(SHA256 ${bundle}/${file} actual)
            if (NOT actual STREQUAL expected)
                list(APPEND failures "${label}: ${file} differs from the built one")
            endif()
            mode_of(${BUNDLE}/${file} expected)
            mode_of(${bundle}/${file} actual)
            if (NOT actual STREQUAL expected)
                list(APPEND failures "${label}: ${file} has mode ${actual} instead of the built ${expected}")
            endif()
        endif()
    endforeach()
    set(failures ${failures} PARENT_SCOPE)
endfunction()

# From here on nothing stops the script before the planted file is removed again.
if (NOT EXISTS ${stray_folder})
    set(made_stray_folder TRUE)
endif()
file(WRITE ${stray} "left by an earlier configuration\n")

check_installed("--prefix" "" ${root}/prefix ${root}/prefix/lib/vst3/VESKAR.vst3 --prefix ${root}/prefix)
check_installed("DESTDIR" "${CMAKE_COMMAND};-E;env;DESTDIR=${root}/stage" ${root}/stage
    ${root}/stage/usr/local/lib/vst3/VESKAR.vst3 --prefix /usr/local)

file(REMOVE ${stray})
file(GLOB left_in_stray_folder ${stray_folder}/*)
if (made_stray_folder AND NOT left_in_stray_folder)
    file(REMOVE_RECURSE ${stray_folder})
endif()

if (failures)
    list(JOIN failures "\n" failures)
    message(FATAL_ERROR "${failures}")
endif()
file(REMOVE_RECURSE ${root})

# Installs the build in BUILD_DIR twice below WORK_DIR, into a prefix of its own and staged under
# DESTDIR as a packager does, and expects exactly the files this configuration builds into BUNDLE
# (BUILT, separated by "|"), byte for byte and with their permissions, in lib/vst3 under the prefix,
# where Linux hosts scan for VST3 plug-ins. A file planted in the bundle folder for the run stands for
# one that an earlier configuration left there (its guide, say): it must stay out.

set(root ${WORK_DIR})
file(REMOVE_RECURSE ${root})

string(REPLACE "|" ";" built_files "${BUILT}")
set(built)
foreach (file IN LISTS built_files)
    if (NOT EXISTS ${file})
        message(FATAL_ERROR "${file} was not built")
    endif()
    file(RELATIVE_PATH relative ${BUNDLE} ${file})
    list(APPEND built ${relative})
endforeach()
list(SORT built)
if (NOT built)
    message(FATAL_ERROR "No files built into ${BUNDLE} were named")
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
    if (NOT installed STREQUAL built)
        list(JOIN installed ", " installed_text)
        list(JOIN built ", " built_text)
        list(APPEND failures "${label}: installed ${installed_text} instead of what was built: ${built_text}")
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

# Beside the guide's place, under a name no other test looks for; a run that was killed left it too.
# From here on nothing stops the script before the file is removed again.
set(stray_folder ${BUNDLE}/Contents/Resources)
set(stray ${stray_folder}/VeskarInstallTest.stray)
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

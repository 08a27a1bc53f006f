# Build-level checks of the vector library's processor levels (included by tests/CMakeLists.txt).
find_program(VESKAR_OBJDUMP NAMES objdump)
if (CMAKE_NM AND VESKAR_OBJDUMP)
    add_test(NAME VectorLevels.KernelObjectsAreIsolated
             COMMAND ${CMAKE_COMMAND} "-DOBJECTS=$<TARGET_OBJECTS:brelix_vectorlib>" -DNM=${CMAKE_NM}
                     -DOBJDUMP=${VESKAR_OBJDUMP} -P ${CMAKE_CURRENT_LIST_DIR}/LevelIsolation.cmake)
endif()

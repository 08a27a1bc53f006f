# Compiler flags for a fuzzing build; included by the top level before any target exists, so that
# every target, JUCE's modules included, is instrumented alike.

if (NOT CMAKE_CXX_COMPILER_ID MATCHES "Clang")
    message(FATAL_ERROR "VESKAR_BUILD_FUZZERS needs clang: configure with CC=clang CXX=clang++")
endif()

add_compile_options(-fsanitize=fuzzer-no-link,address,undefined -fno-sanitize-recover=undefined
                    -fno-omit-frame-pointer
                    # The project's warning options are GCC's; clang lacks a few of them.
                    -Wno-unknown-warning-option)
add_link_options(-fsanitize=address,undefined)

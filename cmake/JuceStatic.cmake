# Compiles the JUCE modules once into a static library. The module targets are
# INTERFACE libraries that carry their sources, so linking them straight into
# every executable would compile JUCE again for each one.
function(cqs_add_juce_static target)
    cmake_parse_arguments(ARG "" "" "MODULES" ${ARGN})
    add_library(${target} STATIC)
    target_link_libraries(${target} PRIVATE ${ARG_MODULES})
    target_compile_definitions(${target} PUBLIC
        JUCE_WEB_BROWSER=0
        JUCE_USE_CURL=0
        JUCE_DISPLAY_SPLASH_SCREEN=0
        # No modal loop: one runs any click queued behind it, which may delete
        # its caller. Dialogs, choosers and menus answer through callbacks.
        JUCE_MODAL_LOOPS_PERMITTED=0
        JUCE_VST3_EMULATE_MIDI_CC_WITH_PARAMETERS=0)
    target_include_directories(${target} INTERFACE
        $<TARGET_PROPERTY:${target},INCLUDE_DIRECTORIES>)
    target_compile_definitions(${target} INTERFACE
        $<TARGET_PROPERTY:${target},COMPILE_DEFINITIONS>)
    target_compile_features(${target} PUBLIC cxx_std_20)
    # JUCE is not the system's code: its warnings never fail the build, and
    # its module files, each already a batch of JUCE's sources, are never
    # batched together (they share file-scope names).
    set_target_properties(${target} PROPERTIES POSITION_INDEPENDENT_CODE ON COMPILE_WARNING_AS_ERROR OFF UNITY_BUILD OFF)

    find_package(PkgConfig REQUIRED)
    set(pcmods zlib)
    if(NOT "juce::juce_core" STREQUAL "${ARG_MODULES}")
        list(APPEND pcmods libpng libjpeg freetype2 alsa)
    endif()
    pkg_check_modules(${target}_SYS REQUIRED IMPORTED_TARGET ${pcmods})
    target_link_libraries(${target} PUBLIC PkgConfig::${target}_SYS rt dl pthread)
endfunction()

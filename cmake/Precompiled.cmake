# Precompiled headers. JUCE's module headers dominate the compile time of every
# file of the system, so they are compiled once per build folder into a header
# that each library and test executable reuses. The tests' header adds
# GoogleTest. A reusing target must be compiled with the same options as the
# target that owns the header, so both carry the same options (the project's
# warnings by default).
set(CQS_PCH_HEADERS
    <juce_core/juce_core.h>
    <juce_events/juce_events.h>
    <juce_data_structures/juce_data_structures.h>
    <juce_graphics/juce_graphics.h>
    <juce_gui_basics/juce_gui_basics.h>
    <juce_gui_extra/juce_gui_extra.h>
    <juce_audio_basics/juce_audio_basics.h>
    <juce_audio_devices/juce_audio_devices.h>
    <juce_audio_processors/juce_audio_processors.h>)

function(cqs_add_pch_owner target)
    cmake_parse_arguments(ARG "" "" "HEADERS;LIBS;OPTIONS" ${ARGN})
    if(NOT CQS_PCH)
        return()
    endif()
    set(src ${CMAKE_CURRENT_BINARY_DIR}/${target}.cpp)
    file(WRITE ${src} "// Owner of a precompiled header; holds no code.\n")
    add_library(${target} STATIC ${src})
    target_link_libraries(${target} PUBLIC ${ARG_LIBS})
    if(NOT ARG_OPTIONS)
        set(ARG_OPTIONS ${CQS_WARNINGS})
    endif()
    target_compile_options(${target} PRIVATE ${ARG_OPTIONS})
    target_precompile_headers(${target} PRIVATE ${ARG_HEADERS})
endfunction()

# The target takes the precompiled header of the owner.
function(cqs_use_pch target owner)
    if(CQS_PCH)
        target_precompile_headers(${target} REUSE_FROM ${owner})
    endif()
endfunction()

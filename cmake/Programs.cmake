# velt_program(<name> SOURCES <files...> [OUTPUT <path>] [FLAGS <flags...>] [CXX])
# Builds one executable with velt-cc (or velt-c++), as a user would, as part of the default build:
# with the build type's flags for the language (CMAKE_C_FLAGS_RELEASE and the like), then
# VELT_PROGRAM_FLAGS (or VELT_CXX_PROGRAM_FLAGS) and the program's own FLAGS; with
# VELT_KERNEL_ENTRY vdso, the program enters the kernel through the published entry.
function(velt_program name)
    cmake_parse_arguments(P "CXX" "OUTPUT" "SOURCES;FLAGS" ${ARGN})
    if(NOT P_OUTPUT)
        set(P_OUTPUT ${CMAKE_CURRENT_BINARY_DIR}/${name})
    endif()
    set(driver ${VELT_CC})
    set(lang C)
    set(extra ${VELT_PROGRAM_FLAGS})
    if(P_CXX)
        set(driver ${VELT_CXX})
        set(lang CXX)
        set(extra ${VELT_CXX_PROGRAM_FLAGS})
    endif()
    separate_arguments(build_flags UNIX_COMMAND
        "${CMAKE_${lang}_FLAGS} ${CMAKE_${lang}_FLAGS_${VELT_CONFIG}}")
    if(VELT_KERNEL_ENTRY STREQUAL "vdso")
        list(APPEND extra -mkernel-entry=vdso)
    endif()
    set(sources "")
    foreach(s IN LISTS P_SOURCES)
        get_filename_component(abs ${s} ABSOLUTE BASE_DIR ${CMAKE_CURRENT_SOURCE_DIR})
        list(APPEND sources ${abs})
    endforeach()
    add_custom_command(OUTPUT ${P_OUTPUT}
        COMMAND ${driver} ${build_flags} -Wall -Wextra -Werror ${extra}
                ${P_FLAGS} ${sources} -o ${P_OUTPUT}
        DEPENDS ${sources} velt velt_kernel_vdso ${driver} ${VELT_HEADERS} ${VELT_PROGRAM_HEADERS}
        COMMENT "Building ${name} with ${driver}"
        VERBATIM)
    add_custom_target(${name} ALL DEPENDS ${P_OUTPUT})
    set_property(TARGET ${name} PROPERTY VELT_OUTPUT ${P_OUTPUT})
endfunction()

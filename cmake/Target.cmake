# Finds compilers that can produce freestanding static i386 executables, without any 32-bit
# system library: the probe links with -nostdlib and must yield an ELF32 file for machine 3.

set(VELT_TARGET_FLAGS -m32 -march=i686)

function(_velt_probe compiler lang result)
    set(dir ${CMAKE_BINARY_DIR}/velt-probe)
    file(MAKE_DIRECTORY ${dir})
    file(WRITE ${dir}/probe.txt "void _start(void) { for (;;) { } }\n")
    execute_process(
        COMMAND ${compiler} ${VELT_TARGET_FLAGS} -ffreestanding -nostdlib -nostdinc -static
                -fno-pie -no-pie -x ${lang} probe.txt -o probe-${lang}
        WORKING_DIRECTORY ${dir}
        RESULT_VARIABLE rc OUTPUT_QUIET ERROR_VARIABLE err)
    set(ok FALSE)
    if(rc EQUAL 0 AND EXISTS ${dir}/probe-${lang})
        file(READ ${dir}/probe-${lang} head LIMIT 20 HEX)
        # ELF magic, class 1 (32-bit), little-endian, e_machine 3 (i386) at offset 18.
        if(head MATCHES "^7f454c460101" AND head MATCHES "0300$")
            set(ok TRUE)
        endif()
    endif()
    set(${result} ${ok} PARENT_SCOPE)
    if(NOT ok)
        set(_velt_probe_error "${compiler}: ${err}" PARENT_SCOPE)
    endif()
endfunction()

function(_velt_find lang var candidates)
    if(DEFINED ${var} AND NOT ${var} STREQUAL "")
        return()
    endif()
    set(errors "")
    foreach(c IN LISTS candidates)
        if(NOT c)
            continue()
        endif()
        find_program(_velt_path NAMES ${c} NO_CACHE)
        if(NOT _velt_path)
            continue()
        endif()
        _velt_probe(${_velt_path} ${lang} ok)
        if(ok)
            set(${var} ${_velt_path} CACHE FILEPATH "Compiler behind the velt driver (${lang})")
            message(STATUS "velt: ${lang} for i386: ${_velt_path}")
            return()
        endif()
        string(APPEND errors "\n  ${_velt_probe_error}")
        unset(_velt_path)
    endforeach()
    message(FATAL_ERROR
        "velt: no ${lang} compiler here can build static i386 programs.\n"
        "Tried: ${candidates}${errors}\n"
        "velt needs gcc/g++ or clang/clang++ with 32-bit x86 code generation (-m32) and "
        "binutils that link elf_i386; no 32-bit system library is required.")
endfunction()

_velt_find(c VELT_C_COMPILER "${CMAKE_C_COMPILER};gcc;clang")
_velt_find(c++ VELT_CXX_COMPILER "${CMAKE_CXX_COMPILER};g++;clang++")

# Picks the compilers before the project starts: the first candidate that can produce a
# freestanding static i386 executable without any 32-bit system library (the probe links with
# -nostdlib and must yield an ELF32 file for machine 3). The library, the drivers and so every
# test and program are then built with the same compilers. A compiler named with
# -DCMAKE_C_COMPILER / -DCMAKE_CXX_COMPILER (or CC / CXX) is the only candidate.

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
    file(REMOVE ${dir}/probe-${lang})
    set(${result} ${ok} PARENT_SCOPE)
    set(_velt_probe_error "${err}" PARENT_SCOPE)
endfunction()

function(_velt_pick lang var env candidates)
    if(${var})
        set(candidates ${${var}})
    elseif(DEFINED ENV{${env}} AND NOT "$ENV{${env}}" STREQUAL "")
        set(candidates $ENV{${env}})
    endif()
    set(errors "")
    foreach(c IN LISTS candidates)
        find_program(_velt_path NAMES ${c} NO_CACHE)
        if(NOT _velt_path)
            string(APPEND errors "\n  ${c}: not found")
            continue()
        endif()
        _velt_probe(${_velt_path} ${lang} ok)
        if(ok)
            set(${var} ${_velt_path} CACHE FILEPATH "Compiler (${lang}) for velt" FORCE)
            message(STATUS "velt: ${lang} for i386: ${_velt_path}")
            return()
        endif()
        string(APPEND errors "\n  ${_velt_path}: ${_velt_probe_error}")
        unset(_velt_path)
    endforeach()
    message(FATAL_ERROR
        "velt: no ${lang} compiler here can build static i386 programs.${errors}\n"
        "velt needs gcc/g++ or clang/clang++ with 32-bit x86 code generation (-m32) and "
        "binutils that link elf_i386 (Debian: gcc g++ binutils, or clang lld); no 32-bit "
        "system library is required.")
endfunction()

_velt_pick(c CMAKE_C_COMPILER CC "cc;gcc;clang")
_velt_pick(c++ CMAKE_CXX_COMPILER CXX "c++;g++;clang++")
set(VELT_C_COMPILER ${CMAKE_C_COMPILER})
set(VELT_CXX_COMPILER ${CMAKE_CXX_COMPILER})

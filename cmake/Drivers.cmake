# The drivers velt-cc and velt-c++: one script, configured for each compiler. Beside them, in
# lib/velt, the files their links need: empty libc.a and libm.a, so that the -lc and -lm of
# makefiles written for gcc link nothing (velt's whole library is libvelt.a), and for gcc a
# specs file that drops the host's library directories from the link; and the CMake toolchain
# file and Meson cross file.

set(VELT_DRIVER_DIR ${CMAKE_BINARY_DIR}/lib/velt)
file(MAKE_DIRECTORY ${VELT_DRIVER_DIR})
# An archive with no member is its signature alone.
file(WRITE ${VELT_DRIVER_DIR}/libc.a "!<arch>\n")
file(WRITE ${VELT_DRIVER_DIR}/libm.a "!<arch>\n")
# %D is the -L of every directory gcc knows (its own, the system's, LIBRARY_PATH).
file(WRITE ${VELT_DRIVER_DIR}/gcc.specs "*link_libgcc:\n%{!nostdlib:%D}\n\n")
# The files that tell CMake and Meson to build with velt's drivers. The toolchain file finds
# them from where it lies; the cross file names them (Meson's machine files know no path of
# their own), so an installation writes its own (CMakeLists.txt).
configure_file(${CMAKE_SOURCE_DIR}/cmake/toolchain.cmake ${VELT_DRIVER_DIR}/toolchain.cmake COPYONLY)
set(VELT_DRIVER_BIN ${CMAKE_BINARY_DIR}/bin)
configure_file(${CMAKE_SOURCE_DIR}/cmake/meson-cross.ini.in ${VELT_DRIVER_DIR}/meson-cross.ini
    @ONLY)
set(VELT_DRIVER_FILES ${VELT_DRIVER_DIR}/libc.a ${VELT_DRIVER_DIR}/libm.a
    ${VELT_DRIVER_DIR}/gcc.specs ${VELT_DRIVER_DIR}/toolchain.cmake)

# A value spliced into the script between single quotes.
function(_velt_sh_quote out value)
    string(REPLACE "'" "'\\''" value "${value}")
    set(${out} "${value}" PARENT_SCOPE)
endfunction()

# The bounds of the heap arena's size, which the drivers check, as <velt/heap.h> states them.
file(STRINGS ${CMAKE_SOURCE_DIR}/include/velt/heap.h _velt_heap_bounds
    REGEX "^#define _HEAP_ARENA_(MIN|MAX) ")
foreach(line IN LISTS _velt_heap_bounds)
    string(REGEX MATCH "_HEAP_ARENA_(MIN|MAX) +(0x[0-9A-Fa-f]+|[0-9]+)" _ "${line}")
    math(EXPR VELT_HEAP_${CMAKE_MATCH_1} "${CMAKE_MATCH_2}")
endforeach()

# velt_driver(<name> <compiler> <yes for C++> <variable>): <variable> says whether it is clang.
function(velt_driver name compiler cxx clang_var)
    execute_process(COMMAND ${compiler} --version OUTPUT_VARIABLE version ERROR_QUIET)
    set(VELT_DRIVER_CLANG no)
    if(version MATCHES "clang")
        set(VELT_DRIVER_CLANG yes)
    endif()
    set(VELT_DRIVER_CXX ${cxx})
    _velt_sh_quote(VELT_DRIVER_COMPILER "${compiler}")
    _velt_sh_quote(VELT_DRIVER_SOURCE_INCLUDE "${CMAKE_SOURCE_DIR}/include")
    string(JOIN " " VELT_DRIVER_TARGET_FLAGS ${VELT_TARGET_FLAGS})
    configure_file(${CMAKE_SOURCE_DIR}/cmake/velt-cc.in ${CMAKE_BINARY_DIR}/bin/${name} @ONLY
        FILE_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE
        WORLD_READ WORLD_EXECUTE)
    set(${clang_var} ${VELT_DRIVER_CLANG} PARENT_SCOPE)
endfunction()

velt_driver(velt-cc ${VELT_C_COMPILER} no VELT_CC_CLANG)
velt_driver(velt-c++ ${VELT_CXX_COMPILER} yes VELT_CXX_CLANG)
set(VELT_CC ${CMAKE_BINARY_DIR}/bin/velt-cc)
set(VELT_CXX ${CMAKE_BINARY_DIR}/bin/velt-c++)

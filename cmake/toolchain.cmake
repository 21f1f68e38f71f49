# CMake toolchain file for velt: `cmake -DCMAKE_TOOLCHAIN_FILE=<this file>` builds a project's
# C and C++ code into static i386 executables with velt-cc and velt-c++. It lies in lib/velt of
# velt's build tree and of an installation, two levels below the drivers' bin/.
get_filename_component(_velt_root "${CMAKE_CURRENT_LIST_DIR}/../.." ABSOLUTE)

set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR i686)
set(CMAKE_C_COMPILER "${_velt_root}/bin/velt-cc")
set(CMAKE_CXX_COMPILER "${_velt_root}/bin/velt-c++")

# velt links static executables only: a SHARED library is built static, with CMake's warning.
set_property(GLOBAL PROPERTY TARGET_SUPPORTS_SHARED_LIBS FALSE)

# Libraries, headers and packages are looked for among velt's files, never the host's;
# programs (the build's own tools) on the host.
set(CMAKE_FIND_ROOT_PATH "${CMAKE_CURRENT_LIST_DIR}")
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

velt_script_test(build/shape ${CMAKE_BINARY_DIR}/bin/veltrun runtime/jump cxx/lifetime)
velt_script_test(build/headers ${CMAKE_SOURCE_DIR}/include)
velt_script_test(build/install ${CMAKE_COMMAND})
velt_script_test(build/driver)
velt_script_test(build/debug ${CMAKE_SOURCE_DIR})
velt_script_test(build/configure ${CMAKE_SOURCE_DIR} ${CMAKE_COMMAND} ${VELT_C_COMPILER} ${VELT_CXX_COMPILER})
# -Wsystem-headers: the format checks of the format macros, which come from a system header.
velt_test(build/c99 FLAGS -std=c99 -pedantic -Wsystem-headers)
velt_script_test(build/warnings ${CMAKE_SOURCE_DIR}/include)

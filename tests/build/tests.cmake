velt_script_test(build/shape ${CMAKE_BINARY_DIR}/bin/veltrun runtime/jump cxx/lifetime)
velt_script_test(build/headers ${CMAKE_SOURCE_DIR}/include)
velt_script_test(build/install ${CMAKE_COMMAND})
velt_script_test(build/driver)

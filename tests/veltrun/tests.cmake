velt_script_test(veltrun/veltrun ${CMAKE_BINARY_DIR}/bin/veltrun)

velt_script_test(veltrun/veltrun ${CMAKE_BINARY_DIR}/bin/veltrun
    ${CMAKE_SOURCE_DIR}/veltrun/sample.txt)

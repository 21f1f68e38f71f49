# Built without builtins, so that every call reaches the library instead of being folded, and
# without format warnings, since the tests hand over formats that are meant to be odd.
set(FMT_TEST_FLAGS -fno-builtin -Wno-format -std=c89 -pedantic)
velt_test(format_out/format FLAGS ${FMT_TEST_FLAGS})
velt_test(format_out/float FLAGS ${FMT_TEST_FLAGS})
velt_test(format_out/traffic HELPER FLAGS ${FMT_TEST_FLAGS})
velt_script_test(format_out/traffic)
velt_test(format_out/exact HELPER FLAGS ${FMT_TEST_FLAGS})
velt_script_test(format_out/exact)
velt_test(format_out/random HELPER FLAGS -fno-builtin -Wno-format -std=c99 -pedantic)
velt_test(format_out/random_small HELPER MAIN format_out/random.c
    FLAGS -fno-builtin -Wno-format -std=c99 -pedantic -msmall-printf)
velt_script_test(format_out/random)
velt_test(format_out/limits FLAGS ${FMT_TEST_FLAGS})
velt_test(format_out/c99 FLAGS -fno-builtin -Wno-format -std=c99 -pedantic)
velt_test(format_out/entries FLAGS ${FMT_TEST_FLAGS})
velt_script_test(format_out/small)

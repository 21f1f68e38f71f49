velt_test(runtime/jump)
velt_test(runtime/syscall)
velt_test(runtime/lifecycle HELPER)
velt_script_test(runtime/lifecycle)

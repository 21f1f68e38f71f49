velt_test(runtime/jump)
velt_test(runtime/syscall)
velt_test(runtime/lifecycle HELPER)
velt_script_test(runtime/lifecycle)
# Unoptimised code calls the plain division routines, optimised code the combined ones.
velt_test(runtime/arith64 FLAGS -std=c99 -O0)
velt_test(runtime/arith64_opt MAIN runtime/arith64.c FLAGS -std=c99)
velt_test(runtime/arith64_small MAIN runtime/arith64.c FLAGS -std=c99 -Os)

velt_test(runtime/jump)
velt_test(runtime/syscall)
velt_test(runtime/lifecycle HELPER)
velt_script_test(runtime/lifecycle)
# Unoptimised code calls the plain division routines, optimised code the combined ones.
velt_test(runtime/arith64 FLAGS -std=c99 -O0)
velt_test(runtime/arith64_opt MAIN runtime/arith64.c FLAGS -std=c99)
velt_test(runtime/arith64_small MAIN runtime/arith64.c FLAGS -std=c99 -Os)
velt_test(runtime/environ HELPER)
velt_script_test(runtime/environ)
velt_test(runtime/signal)
velt_script_test(runtime/abort)
velt_test(runtime/stack_protector HELPER FLAGS -fstack-protector-all)
velt_script_test(runtime/stack_protector)
velt_test(runtime/powi FLAGS -std=c99)
# Built without builtins, so that the double free reaches the heap instead of being folded away.
velt_test(runtime/terminal HELPER FLAGS -fno-builtin)
velt_script_test(runtime/terminal)
velt_test(runtime/complex FLAGS -std=c99)
# In gcc's own mode (no excess precision) double and float products call their own routines.
velt_test(runtime/complex_unoptimised MAIN runtime/complex.c FLAGS -std=gnu99 -O0)
velt_script_test(runtime/entry)
# Large atomic objects on purpose: clang would warn of their cost.
velt_test(runtime/atomic FLAGS -std=c11 -Wno-atomic-alignment)

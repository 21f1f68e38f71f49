# Built without builtins, so that every call reaches the library instead of being folded, and
# as C99 for hexadecimal floating constants.
velt_test(math/values FLAGS -std=c99 -fno-builtin)
velt_test(math/exact FLAGS -std=c99 -fno-builtin)
velt_test(math/sweep FLAGS -std=c99 -fno-builtin)
velt_script_test(math/emitted)
velt_test(math/c99 FLAGS -std=c99 -fno-builtin)
velt_test(math/cmath CXX FLAGS -std=c++20 -fno-builtin)
velt_test(math/forms FLAGS -std=c99 -fno-builtin)
velt_test(math/fused HELPER FLAGS -std=c99 -fno-builtin)
velt_script_test(math/fused)

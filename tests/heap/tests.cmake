# Built without builtins, so that every allocation reaches the library and none is folded away.
velt_test(heap/block FLAGS -fno-builtin)
velt_test(heap/alloc FLAGS -fno-builtin)
velt_test(heap/limits FLAGS -fno-builtin)
velt_test(heap/fault HELPER FLAGS -fno-builtin)
velt_script_test(heap/fault)
velt_test(heap/random FLAGS -fno-builtin)

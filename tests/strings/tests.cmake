# Built without builtins, so that every call reaches the library instead of being folded.
velt_test(strings/strings FLAGS -fno-builtin -Wno-stringop-truncation -Wno-restrict)
velt_test(strings/bounds FLAGS -fno-builtin)
velt_test(strings/utilities FLAGS -fno-builtin)
velt_test(strings/sort FLAGS -fno-builtin)
velt_test(strings/stack FLAGS -fno-builtin)
velt_test(strings/wide FLAGS -fno-builtin)

velt_test(format_in/ctype FLAGS -fno-builtin)

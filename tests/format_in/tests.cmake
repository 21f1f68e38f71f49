velt_test(format_in/ctype FLAGS -fno-builtin)
velt_test(format_in/convert FLAGS -fno-builtin -std=c89 -pedantic)
